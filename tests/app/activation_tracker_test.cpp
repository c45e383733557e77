// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <vector>

#include "app/activation_tracker.h"

using platform::FormId;

// When Qt's "window activated" reports count as an activation of the program.
class ActivationTrackerTest : public QObject {
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
};

namespace {
// One report from Qt: a window became active, or one was closed through its frame.
struct Step {
    enum Kind { Activated, Closed } kind;
    FormId window;
    bool runs = false;  // for Activated: must the window's activation work run?
};
Step act(FormId w, bool runs) {
    return {Step::Activated, w, runs};
}
Step closed(FormId w) {
    return {Step::Closed, w, false};
}
}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

void ActivationTrackerTest::sequences_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    const auto F1 = FormId::Form1, F2 = FormId::Form2, F3 = FormId::Form3, F4 = FormId::Form4;
    QTest::newRow("windows shown in turn")
        << std::vector{act(F1, true), act(F2, true), act(F3, true), act(F4, true)};
    QTest::newRow("switching between own windows")
        << std::vector{act(F3, true), act(F4, true), act(F3, true), act(F2, true), act(F4, true)};
    // A message box of the parameter window closes: Qt activates the window again.
    QTest::newRow("message box closed")
        << std::vector{act(F3, true), act(F3, false), act(F3, false)};
    // The user goes to another application and comes back to the same window.
    QTest::newRow("application left and regained") << std::vector{act(F4, true), act(F4, false)};
    QTest::newRow("application regained on another window")
        << std::vector{act(F4, true), act(F3, true)};
    // The front window closed through its frame, then shown again.
    QTest::newRow("front window closed and shown again")
        << std::vector{act(F2, true), closed(F2), act(F2, true)};
    QTest::newRow("front window closed, the one beneath comes up")
        << std::vector{act(F1, true), act(F2, true), closed(F2), act(F1, true)};
    QTest::newRow("window behind closed")
        << std::vector{act(F1, true), act(F2, true), closed(F1), act(F2, false)};
}

void ActivationTrackerTest::sequences() {
    QFETCH(std::vector<Step>, steps);
    app::ActivationTracker tracker;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.kind == Step::Closed) {
            tracker.windowClosed(step.window);
            continue;
        }
        QVERIFY2(tracker.windowActivated(step.window) == step.runs,
                 qPrintable(QStringLiteral("step %1").arg(i)));
        QCOMPARE(tracker.front(), step.window);
    }
}

QTEST_GUILESS_MAIN(ActivationTrackerTest)
#include "activation_tracker_test.moc"
