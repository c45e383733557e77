// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "parameters/cell.h"
#include "platform/widgets/navigator.h"
#include "random_actions.h"

class MessageBoxWatcher;
class QTemporaryDir;
class QWidget;
namespace app {
class WindowFlow;
}
namespace platform {
class FormWindow;
class ImageSurface;
}  // namespace platform

// A rule of the program found broken, by name, with what was seen.
struct Broken {
    QString rule;
    QString detail;
};

// Drives the real windows on the offscreen platform through actions, one run
// of the program after another: "ESCI", or closing the last window, ends a
// run and the next action starts a new one. After every action, and after
// bringing a window to the front for it, it checks what must always hold. A
// click on a window behind the front one comes with that window's activation,
// in the same turn of the event loop: the activation work must run first.
//
// It keeps its own account of what the program must have done: which window
// activations must run (one each time another of the four windows comes to
// the front), which fields may be red, the colour number, and, in an image of
// its own, every plot the plot window must show, drawn by a fresh
// SurfacePlot from the cells the parameter window held for that activation.
class UseSession final : public QObject {
public:
    // Actions that take longer than this have hung.
    explicit UseSession(int stepLimitMs);
    ~UseSession() override;

    // Does the action if the window it needs is open, and checks the rules.
    std::optional<Broken> perform(const Action& action);

    int runs() const { return runs_; }
    int performed() const { return performed_; }
    int plots() const { return plots_; }
    int clicksBehind() const { return clicksBehind_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a check needs to know of the moment before an action.
    struct Before {
        double Incr = 0.0;
        std::array<parameters::ParameterCell, 5> cells;
        std::array<QString, 5> texts;
        bool figureChosen = false;
    };

    std::optional<Broken> startRun();
    void endRun();
    std::optional<Broken> bringToFront(platform::FormWindow* window);
    std::optional<Broken> act(const Action& action, platform::FormWindow* window);
    std::optional<Broken> clickBehind(const Action& action, platform::FormWindow* window);
    std::vector<QMetaObject::Connection> watchPress(QWidget* control, const Action& clicked);
    bool activateAndClick(platform::FormWindow* window, QWidget* control, QPoint at);
    std::optional<Broken> afterAction(const Before& before, const Action& action);
    void apply(const Action& action, platform::FormWindow* window);
    void noteAvantiOutcome(qsizetype messagesBefore);
    // The picture's ways out, with the dialog they open answered as the action says.
    void usePicture(const Action& action, platform::FormWindow* window);
    // The file an accepted save or print to a file writes, or none.
    QString pictureFile(const Action& action) const;
    platform::FormWindow* windowFor(const Action& action) const;
    std::optional<platform::FormId> idOf(const QObject* object) const;
    bool anyWindowOpen() const;
    Before snapshot() const;
    void beginStep();
    void settle();

    void noteActivation(platform::FormId id);
    void notePlotActivation();
    void syncMirror();

    std::optional<Broken> check(const Before& before, const Action* action);
    std::optional<Broken> checkWindows() const;
    std::optional<Broken> checkMessages(const QStringList& messages) const;
    std::optional<Broken> checkCalibration(const Before& before, const Action* action,
                                           const QStringList& messages) const;
    std::optional<Broken> checkFields(int rejected);
    std::optional<Broken> checkAvanti(const Before& before, const QStringList& messages) const;
    std::optional<Broken> checkColourAndPlot() const;

    int stepLimitMs_;
    std::unique_ptr<MessageBoxWatcher> boxes_;
    std::unique_ptr<app::WindowFlow> flow_;
    std::unique_ptr<platform::ImageSurface> mirror_;
    std::unique_ptr<QTemporaryDir> files_;  // where saves and prints to a file go
    qsizetype messagesSeen_ = 0;
    QElapsedTimer stepTimer_;

    // The account of the current run.
    std::optional<platform::FormId> front_;  // the last of the four to come to the front
    // In the current step, by window: how many activations the windows
    // coming to the front call for, and how many ran.
    std::array<int, 4> expected_{};
    std::array<int, 4> activations_{};
    std::array<bool, 5> redAllowed_{};
    std::int16_t colour_ = 0;

    // A click on a window behind the front one, in the current step.
    struct ClickBehind {
        platform::FormId window;
        bool activatesFirst = false;  // the window's activation work is due
        int barBefore = 0;            // the calibration bar's value before the step
        bool pressed = false;         // the press reached the control
        bool readyAtPress = false;    // the window's due activation work had run by then
    };
    std::optional<ClickBehind> behind_;

    int runs_ = 0;
    int performed_ = 0;
    int plots_ = 0;
    int clicksBehind_ = 0;
};
