// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_raiser.h"

#include <QLoggingCategory>
#include <QTimer>

#include "platform/windowing/x11_stacking.h"

namespace app {

Q_LOGGING_CATEGORY(lcRaise, "paraboloide.flow.raise", QtInfoMsg)

WindowRaiser::WindowRaiser(WindowSystem system, bool compositorActivates,
                           std::unique_ptr<platform::WaylandActivation> activation)
    : system_(system),
      compositorActivates_(compositorActivates || activation != nullptr),
      activation_(std::move(activation)),
      stackedAboveOthers_(platform::isStackedAboveOthers) {}

WindowRaiser::~WindowRaiser() = default;

// With a token for the user's press that caused the request where the program has one; Qt's
// own request names the release of a click, which GNOME refuses.
void WindowRaiser::requestActivation(QWidget* window) {
    window->raise();
    if (!activation_ || !activation_->activate(window->windowHandle())) {
        window->activateWindow();
    }
}

void WindowRaiser::bringToFront(QWidget* window) {
    ++requestCount_;
    requested_ = window;
    if (system_ == WindowSystem::X11 || system_ == WindowSystem::Other) {
        window->raise();
        window->activateWindow();
        return;
    }
    if (window->isActiveWindow() && !window->isMinimized()) {
        return;
    }
    if (system_ == WindowSystem::XWayland) {
        raiseThroughXWayland(window);
        return;
    }
    if (!compositorActivates_) {
        remap(window);
        return;
    }
    // The compositor may leave the request unanswered.
    requestActivation(window);
    // Only the latest request: a window asked for since takes precedence.
    const unsigned request = requestCount_;
    QTimer::singleShot(kActivationTimeLimit, this, [this, request, target = QPointer(window)] {
        if (request != requestCount_ || !target || !target->isVisible()) {
            return;
        }
        if (target->isActiveWindow()) {
            qCDebug(lcRaise) << target->windowTitle() << "activated by the compositor";
        } else {
            qCDebug(lcRaise) << target->windowTitle() << "not activated by the compositor";
            remap(target);
        }
    });
}

// The compositor's X11 window manager raises on request (KWin's does), or gives the window the
// keyboard and leaves it under the others (weston's): the window is mapped anew when it is not
// stacked above the program's other windows soon after it became active, or not active in time.
void WindowRaiser::raiseThroughXWayland(QWidget* window) {
    window->raise();
    window->activateWindow();
    const unsigned request = requestCount_;
    const auto start = std::chrono::steady_clock::now();
    auto* poll = new QTimer(this);
    poll->setInterval(kStackingPollInterval);
    connect(poll, &QTimer::timeout, this,
            [this, poll, request, start, target = QPointer(window), activePolls = 0]() mutable {
                const bool current = request == requestCount_ && target && target->isVisible();
                const bool active = current && target->isActiveWindow();
                if (active && stackedAboveOthers_(target)) {
                    qCDebug(lcRaise) << target->windowTitle() << "raised by the window manager";
                    poll->deleteLater();
                    return;
                }
                activePolls += active ? 1 : 0;
                const bool late = std::chrono::steady_clock::now() - start >= kActivationTimeLimit;
                if (!current || activePolls >= kActiveLooksBeforeRemap || late) {
                    poll->deleteLater();
                    if (current) {
                        qCDebug(lcRaise)
                            << target->windowTitle() << "not raised by the window manager";
                        remap(target);
                    }
                }
            });
    poll->start();
}

void WindowRaiser::remap(QWidget* window) {
    qCDebug(lcRaise) << "mapping" << window->windowTitle() << "anew";
    const Qt::WindowStates state = window->windowState() & ~Qt::WindowMinimized;
    remapping_ = window;
    held_.clear();
    const unsigned remap = ++remapCount_;
    QTimer::singleShot(kRemapTimeLimit, this, [this, remap] {
        if (remap == remapCount_ && remapping_) {
            endRemap(true, nullptr);
        }
    });
    window->hide();
    window->setWindowState(state);
    window->show();
    window->raise();
    window->activateWindow();
}

void WindowRaiser::bringBoxBack(QWidget* box) {
    qCDebug(lcRaise) << "message box back to the front";
    requestActivation(box);
}

void WindowRaiser::boxFocused(QWidget* box) {
    if (activation_) {
        activation_->markModal(box->windowHandle());
    }
}

bool WindowRaiser::holdsActivation(QWidget* window) {
    if (remapping_.isNull()) {
        return false;
    }
    if (remapping_ == window) {
        remapping_.clear();
        held_.clear();
        return false;
    }
    // The window asked for since is no side effect, though its report may come first.
    if (requested_ == window) {
        return false;
    }
    held_ = window;
    return true;
}

void WindowRaiser::userInput(const QWidget* window) {
    if (remapping_ && remapping_ != window) {
        endRemap(held_ == window, window);
    }
}

// The re-mapped window did not report active in time, or the user acts in
// another window: the reports from now on are the user's, and the one held
// back stands if its window still has the keyboard or got the input.
void WindowRaiser::endRemap(bool releaseHeld, const QWidget* inputWindow) {
    const QPointer<QWidget> held = held_;
    remapping_.clear();
    held_.clear();
    if (releaseHeld && held && (held == inputWindow || held->isActiveWindow())) {
        qCDebug(lcRaise) << "activation of" << held->windowTitle() << "during a new map stands";
        emit activationStands(held);
    }
}

}  // namespace app
