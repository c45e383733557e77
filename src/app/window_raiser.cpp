#include "window_raiser.h"

#include <QLoggingCategory>
#include <QTimer>

namespace app {

Q_LOGGING_CATEGORY(lcRaise, "paraboloide.flow.raise")

WindowRaiser::WindowRaiser(WindowSystem system, bool compositorActivates)
    : system_(system), compositorActivates_(compositorActivates) {}

void WindowRaiser::bringToFront(QWidget* window) {
    ++requestCount_;
    if (system_ == WindowSystem::X11 || system_ == WindowSystem::Other) {
        window->raise();
        window->activateWindow();
        return;
    }
    if (window->isActiveWindow() && !window->isMinimized()) {
        return;
    }
    // Through XWayland the compositor's window manager may give the window
    // the keyboard and leave it under the others: only a new map is sure.
    if (system_ == WindowSystem::XWayland || !compositorActivates_) {
        remap(window);
        return;
    }
    // Qt's wayland plugin asks the compositor for an activation token and
    // passes it on; the compositor may leave the request unanswered.
    window->raise();
    window->activateWindow();
    // Only the latest request: a window asked for since takes precedence.
    const unsigned request = requestCount_;
    QTimer::singleShot(kActivationTimeLimit, this, [this, request, target = QPointer(window)] {
        if (request == requestCount_ && target && target->isVisible() &&
            !target->isActiveWindow()) {
            qCDebug(lcRaise) << target->windowTitle() << "not activated by the compositor";
            remap(target);
        }
    });
}

void WindowRaiser::remap(QWidget* window) {
    qCDebug(lcRaise) << "mapping" << window->windowTitle() << "anew";
    const Qt::WindowStates state = window->windowState() & ~Qt::WindowMinimized;
    remapping_ = window;
    const unsigned remap = ++remapCount_;
    QTimer::singleShot(kRemapTimeLimit, this, [this, remap] {
        if (remap == remapCount_) {
            remapping_.clear();
        }
    });
    window->hide();
    window->setWindowState(state);
    window->show();
    window->raise();
    window->activateWindow();
}

bool WindowRaiser::isRemapSideEffect(const QWidget* window) {
    if (remapping_.isNull()) {
        return false;
    }
    if (remapping_ == window) {
        remapping_.clear();
        return false;
    }
    return true;
}

}  // namespace app
