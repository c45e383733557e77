// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <vector>

#include "app/pending_activations.h"

using app::PendingActivations;
using platform::FormId;

// When the reported activations run: at once, after the window's maximized
// size, after the time limit, or all at once on the user's input.
class PendingActivationsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by name and calls sequences() once for each row added here.
    void sequences_data();
    void sequences();
};

namespace {
using ms = std::chrono::milliseconds;
// Rows give times relative to the limit, though the row that is still waiting at 50 ms needs a
// limit above that.
constexpr ms kLimit = PendingActivations::kSizeTimeLimit;

// A row is a script of these steps, replayed in order on one queue. Some steps feed the queue, the
// others check what it answers. Times are offsets from the start of the row, not from the previous
// step.
struct Step {
    enum Kind { Add, AddAwaitingSize, SizeArrived, Closed, Ready, Input, Wakes } kind;
    FormId window = FormId::Form1;
    ms at{0};                    // for Add, Ready and Wakes (negative: never)
    std::vector<FormId> runs{};  // for Ready and Input: what runs, in order
};
Step add(FormId w, ms at = ms(0)) {
    return {Step::Add, w, at};
}
Step addAwaiting(FormId w, ms at = ms(0)) {
    return {Step::AddAwaitingSize, w, at};
}
Step size(FormId w) {
    return {Step::SizeArrived, w};
}
Step closed(FormId w) {
    return {Step::Closed, w};
}
// Taking removes: a window listed in `runs` is gone from the queue for the steps that follow.
Step ready(ms at, std::vector<FormId> runs) {
    return {Step::Ready, FormId::Form1, at, std::move(runs)};
}
// When the flow must look again for work that stopped waiting.
Step wakes(ms at) {
    // The window is not used here; it fills the place before `at` in the aggregate.
    return {Step::Wakes, FormId::Form1, at};
}
Step input(std::vector<FormId> runs) {
    return {Step::Input, FormId::Form1, ms(0), std::move(runs)};
}
}  // namespace

// Lets a data column hold a list of steps. The macro has to stand at global scope, hence after the
// namespace closes.
Q_DECLARE_METATYPE(std::vector<Step>)

void PendingActivationsTest::sequences_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    const auto F1 = FormId::Form1, F2 = FormId::Form2, F3 = FormId::Form3, F4 = FormId::Form4;
    QTest::newRow("a window at its size runs on the next turn")
        << std::vector{add(F1), ready(ms(0), {F1}), ready(ms(1), {})};
    // Reported at 0, the window sets the deadline at kLimit. Its size clears the deadline, so
    // wakes(-1) expects none, and the work is ready at 51 ms without the limit being reached.
    QTest::newRow("a maximized window waits for its size")
        << std::vector{addAwaiting(F2), wakes(kLimit), ready(ms(0), {}),   ready(ms(50), {}),
                       size(F2),        wakes(ms(-1)), ready(ms(51), {F2})};
    // The limit is inclusive: nothing one millisecond before it, the work exactly at it.
    QTest::newRow("the size never comes: the time limit")
        << std::vector{addAwaiting(F2), ready(kLimit - ms(1), {}), ready(kLimit, {F2})};
    // At kLimit the window reported at 100 ms has waited 100 ms too little, so nothing runs yet.
    QTest::newRow("the limit counts from the report")
        << std::vector{addAwaiting(F4, ms(100)), wakes(kLimit + ms(100)), ready(kLimit, {}),
                       ready(kLimit + ms(100), {F4})};
    // The report order holds: a later window waits behind a waiting one.
    QTest::newRow("a waiting window holds back the next") << std::vector{
        addAwaiting(F2), add(F3, ms(5)), ready(ms(5), {}), size(F2), ready(ms(6), {F2, F3})};
    // Form3 does not wait for a size itself, but it stands behind Form2, so nothing at all is
    // ready.
    QTest::newRow("another window's size does not release it")
        << std::vector{addAwaiting(F2), add(F3), size(F3), ready(ms(1), {})};
    // A click or a key on a window finds every reported activation done.
    QTest::newRow("input runs the waiting work at once")
        << std::vector{addAwaiting(F2), add(F3), input({F2, F3}), ready(kLimit, {})};
    // Removing the window at the head also frees the one it held back.
    QTest::newRow("a window closed before its work runs")
        << std::vector{addAwaiting(F2), add(F3), closed(F2), ready(ms(1), {F3})};
    // Form3 is accepted a second time once its first work was taken, and its place comes from the
    // new report: behind Form4, reported at 10 ms.
    QTest::newRow("activated again after its work ran")
        << std::vector{add(F3),         ready(ms(0), {F3}), addAwaiting(F4, ms(10)),
                       add(F3, ms(20)), size(F4),           ready(ms(21), {F4, F3})};
}

void PendingActivationsTest::sequences() {
    QFETCH(std::vector<Step>, steps);
    PendingActivations pending;
    // Time is passed in by the steps, so the rows around the limit do not have to wait for it.
    const PendingActivations::Clock::time_point start{};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // The rows share the same check lines, so a failure names its step, counted from 0.
        const QByteArray where = QByteArray("step ") + QByteArray::number(qulonglong(i));
        switch (step.kind) {
            case Step::Add:
            case Step::AddAwaitingSize:
                pending.add(step.window, step.kind == Step::AddAwaitingSize, start + step.at);
                break;
            case Step::SizeArrived:
                pending.sizeArrived(step.window);
                break;
            case Step::Closed:
                pending.remove(step.window);
                break;
            case Step::Ready:
                QVERIFY2(pending.takeReady(start + step.at) == step.runs, where.constData());
                break;
            case Step::Wakes: {
                const auto deadline = pending.nextDeadline();
                if (step.at < ms(0)) {
                    QVERIFY2(!deadline, where.constData());
                } else {
                    // An absent deadline equals no time, so it fails here as well.
                    QVERIFY2(deadline == start + step.at, where.constData());
                }
                break;
            }
            case Step::Input:
                QVERIFY2(pending.takeAll() == step.runs, where.constData());
                // Input leaves nothing behind, not even a window whose size has not arrived.
                QVERIFY(pending.empty());
                break;
        }
    }
}

QTEST_GUILESS_MAIN(PendingActivationsTest)
#include "pending_activations_test.moc"
