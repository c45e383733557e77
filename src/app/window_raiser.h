// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/windowing/wayland_activation.h"
#include "platform/windowing/window_system.h"

namespace app {

using platform::WindowSystem;

// Brings a window that is already shown to the front and makes it active.
//
// An X11 window manager does that on request. Under xdg-shell a client
// cannot raise its own window: it asks the compositor through the
// activation protocol where there is one, and where there is none, or the
// compositor lets the request go unanswered, the window is mapped anew
// (hidden, then shown in its state), which compositors put in front with
// the keyboard. Through XWayland the window is mapped anew when the compositor's window manager
// did not stack it above the others. A re-map keeps the window's widgets and values and is not
// a close through the frame.
//
// While a window is mapped anew the compositor may hand the keyboard to another window of the
// program for a moment: such a report is held back. It is dropped when the re-mapped window
// reports active after it; it stands when the user presses a key or a button in that window, or
// when the re-mapped window has not come to the front within the time limit and the window is
// still active. No activation the user makes is lost.
class WindowRaiser final : public QObject {
    Q_OBJECT

public:
    // How long a request to the compositor has to make the window active
    // before the window is mapped anew.
    static constexpr std::chrono::milliseconds kActivationTimeLimit{300};
    // How long after a re-map another window's activation counts as part of it.
    static constexpr std::chrono::milliseconds kRemapTimeLimit{1000};
    // How often, through XWayland, the stacking of a window asked up is looked at.
    static constexpr std::chrono::milliseconds kStackingPollInterval{20};
    // How many looks, through XWayland, find the window active but not above the others before
    // it is mapped anew: the window manager restacks a moment after it activates.
    static constexpr int kActiveLooksBeforeRemap = 2;

    // Whether a shown window is stacked above the program's other shown windows.
    using StackingQuery = std::function<bool(const QWidget* window)>;

    // `activation`: the program's own requests to the compositor, where it offers them (the
    // compositor then activates on request); without it, Qt's requests.
    WindowRaiser(WindowSystem system, bool compositorActivates,
                 std::unique_ptr<platform::WaylandActivation> activation = nullptr);
    ~WindowRaiser() override;

    // Through XWayland, where the stacking is read from: the X server's by default.
    void setStackingQuery(StackingQuery query) { stackedAboveOthers_ = std::move(query); }

    // `window` was already shown before: bring it up.
    void bringToFront(QWidget* window);

    // A message box of the program lost the keyboard to another of its windows: ask for it back.
    void bringBoxBack(QWidget* box);

    // A message box of the program has the keyboard: the compositor, where it can hear it, is
    // told that the box is modal, so that it gives the keyboard to the box in place of its parent.
    void boxFocused(QWidget* box);

    // Qt reports `window` active. True when the report is held back because
    // another window is being mapped anew; activationStands() tells if it counts.
    bool holdsActivation(QWidget* window);

    // The user pressed a key or a mouse button in `window`.
    void userInput(const QWidget* window);

    WindowSystem system() const { return system_; }

signals:
    // A report that holdsActivation() held back is the user's: `window` is active.
    void activationStands(QWidget* window);

private:
    void raiseThroughXWayland(QWidget* window);
    void remap(QWidget* window);
    void endRemap(bool releaseHeld, const QWidget* inputWindow);

    void requestActivation(QWidget* window);

    WindowSystem system_;
    bool compositorActivates_;
    // The program's own requests to the compositor; null where Qt's have to do.
    std::unique_ptr<platform::WaylandActivation> activation_;
    StackingQuery stackedAboveOthers_;
    // The window being mapped anew, until it becomes active or the limit passes.
    QPointer<QWidget> remapping_;
    // The latest other window reported active meanwhile.
    QPointer<QWidget> held_;
    // The window of the latest request.
    QPointer<QWidget> requested_;
    unsigned remapCount_ = 0;
    unsigned requestCount_ = 0;
};

}  // namespace app
