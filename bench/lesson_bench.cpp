// SPDX-License-Identifier: GPL-3.0-or-later
// A plot as the desktop program makes it: the real windows and window flow,
// driven as a student drives them. Each plot starts from a click on AVANTI
// in the parameter window; between two plots the benchmark goes back with
// RIPRENDI, and the plots pile up in the plot window as they do in a lesson.
// Each plot follows a pause, as a student's click does. BM_LessonPlot times
// the plot window's activation work and then its repaint, until the repaint
// has ended; its counter from_click_ms, the way from the click on AVANTI to
// the same moment.
// The browser's benchmark times the page's plot the same way, so that the
// two editions are compared in the same situation: after the window switch,
// with whatever the caches hold by then, and not in a tight loop.
//
// Runs on the offscreen platform with a 1920 x 1080 screen, so that the
// maximized plot window's client area is 1920 x 1080 device pixels, unless
// QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QLocale>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <optional>

#include "app/window_flow.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "parameters/form3.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "plot/window/form4.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::FormId;

constexpr std::chrono::seconds kPatience{5};
// A student's click comes after a pause, and on this kind of machine the
// first milliseconds of work after an idle moment run much slower than the
// same work in a busy loop (1.9 against 2.7 to 3.6 ms for a plot). Both
// editions' benchmarks pause this long before each click on AVANTI.
constexpr std::chrono::milliseconds kPauseBeforeClick{100};

// Lets the program idle, as it does between a student's clicks.
void idleBeforeClick() {
    QEventLoop idle;
    QTimer::singleShot(kPauseBeforeClick, &idle, &QEventLoop::quit);
    idle.exec();
}

// Runs `action`, then the event loop until the flow has run the activation
// work of `id`; false if that took longer than kPatience.
template <typename Action>
bool activateBy(app::WindowFlow& flow, FormId id, Action action) {
    QEventLoop loop;
    bool done = false;
    const auto connection =
        QObject::connect(&flow, &app::WindowFlow::formActivated, &loop, [&](FormId activated) {
            if (activated == id) {
                done = true;
                loop.quit();
            }
        });
    QTimer::singleShot(kPatience, &loop, &QEventLoop::quit);
    action();
    if (!done) {
        loop.exec();
    }
    QObject::disconnect(connection);
    return done;
}

// The times of one plot.
struct PlotTimes {
    Clock::time_point click, activationStart, paintEnd;
};

// Notes when the plot window's first repaint after its activation work has
// ended: a call queued from the paint event runs once the repaint, and the
// flush that ends it, have returned to the event loop.
class RepaintEnd final : public QObject {
public:
    explicit RepaintEnd(QWidget* window) : window_(window) { window_->installEventFilter(this); }
    ~RepaintEnd() override { window_->removeEventFilter(this); }

    void arm(QEventLoop* loop, PlotTimes* times) {
        loop_ = loop;
        times_ = times;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (loop_ != nullptr && watched == window_ && event->type() == QEvent::Paint &&
            times_->activationStart != Clock::time_point{}) {
            QEventLoop* loop = loop_;
            PlotTimes* times = times_;
            loop_ = nullptr;
            QMetaObject::invokeMethod(
                this,
                [loop, times] {
                    times->paintEnd = Clock::now();
                    loop->quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* window_;
    QEventLoop* loop_ = nullptr;
    PlotTimes* times_ = nullptr;
};

// The program, started and walked to the parameter window as the browser's
// benchmark walks the page: the calibration bar one step to the right,
// "Ellisse o Circonferenza", the other parameters as the window offers them;
// then one plot, which creates and sizes the plot window.
class Lesson {
public:
    Lesson() {
        bool ok = activateBy(flow_, FormId::Form1, [this] { flow_.start(); }) &&
                  activateBy(flow_, FormId::Form2, [this] { flow_.form1()->Command1->click(); });
        if (ok) {
            calibration::Form2* form2 = flow_.form2();
            form2->HScroll1->setValue(form2->HScroll1->value() + 1);
            ok = activateBy(flow_, FormId::Form3, [form2] { form2->Command1->click(); });
        }
        if (ok) {
            flow_.form3()->Option1->click();
            ok = activateBy(flow_, FormId::Form4, [this] { flow_.form3()->Command2->click(); });
        }
        if (ok) {
            repaintEnd_.emplace(flow_.form4());
            QCoreApplication::processEvents();
        }
        ready_ = ok;
    }

    bool ready() const { return ready_; }
    QSize plotClientSize() const { return flow_.form4()->size(); }

    // Back to the parameter window, then one plot from the click on AVANTI.
    std::optional<PlotTimes> plot() {
        if (!activateBy(flow_, FormId::Form3, [this] { flow_.form4()->Command1->click(); })) {
            return std::nullopt;
        }
        idleBeforeClick();
        PlotTimes times;
        QEventLoop loop;
        const auto connection =
            QObject::connect(&flow_, &app::WindowFlow::formActivating, &loop, [&times](FormId id) {
                if (id == FormId::Form4) {
                    times.activationStart = Clock::now();
                }
            });
        repaintEnd_->arm(&loop, &times);
        QTimer::singleShot(kPatience, &loop, &QEventLoop::quit);
        times.click = Clock::now();
        flow_.form3()->Command2->click();
        loop.exec();
        QObject::disconnect(connection);
        if (times.paintEnd == Clock::time_point{}) {
            return std::nullopt;
        }
        return times;
    }

private:
    app::WindowFlow flow_;
    std::optional<RepaintEnd> repaintEnd_;
    bool ready_ = false;
};

// Walked once, in main(): the windows must go before the application does.
Lesson* walkedLesson = nullptr;

// One plot per repetition, so that the medians are the median plot's.
void BM_LessonPlot(benchmark::State& state) {
    Lesson& walked = *walkedLesson;
    if (!walked.ready()) {
        state.SkipWithError("the program did not reach the parameter window");
        return;
    }
    using Milliseconds = std::chrono::duration<double, std::milli>;
    for (auto _ : state) {
        const std::optional<PlotTimes> times = walked.plot();
        if (!times) {
            state.SkipWithError("a plot did not reach the screen");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(times->paintEnd - times->activationStart).count());
        state.counters["from_click_ms"] = Milliseconds(times->paintEnd - times->click).count();
    }
    const QSize client = walked.plotClientSize();
    state.SetLabel(std::to_string(client.width()) + " x " + std::to_string(client.height()));
}
BENCHMARK(BM_LessonPlot)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LESSON_BENCH_SCREEN);
    }
    QApplication application(argc, argv);
    platform::installFontSubstitutes();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Lesson lesson;
    walkedLesson = &lesson;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
