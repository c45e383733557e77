#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>

#include "window_system.h"

namespace app {

// Brings a window that is already shown to the front and makes it active.
//
// An X11 window manager does that on request. Under xdg-shell a client
// cannot raise its own window: it asks the compositor through the
// activation protocol where there is one, and where there is none, or the
// compositor lets the request go unanswered, the window is mapped anew
// (hidden, then shown in its state), which compositors put in front with
// the keyboard. Through XWayland the window is always mapped anew. A re-map keeps the window's
// widgets and values and is not a close through the frame; the activation reports that other
// windows of the program get while it happens are not the user's doing.
class WindowRaiser final : public QObject {
    Q_OBJECT

public:
    // How long a request to the compositor has to make the window active
    // before the window is mapped anew.
    static constexpr std::chrono::milliseconds kActivationTimeLimit{300};
    // How long after a re-map another window's activation counts as part of it.
    static constexpr std::chrono::milliseconds kRemapTimeLimit{1000};

    WindowRaiser(WindowSystem system, bool compositorActivates);

    // `window` was already shown before: bring it up.
    void bringToFront(QWidget* window);

    // Qt reports `window` active. True when the report comes from a re-map
    // of another window, not from the user or the flow.
    bool isRemapSideEffect(const QWidget* window);

    WindowSystem system() const { return system_; }

private:
    void remap(QWidget* window);

    WindowSystem system_;
    bool compositorActivates_;
    // The window being mapped anew, until it becomes active or the limit passes.
    QPointer<QWidget> remapping_;
    unsigned remapCount_ = 0;
    unsigned requestCount_ = 0;
};

}  // namespace app
