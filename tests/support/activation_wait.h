// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

// Waits until Qt has made the window active and the program has run the
// activation work it queues on that report.
inline bool waitForActivation(QWidget* window) {
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// Lets queued activation work run, so that a test can see whether it did.
inline void settle() {
    QCoreApplication::processEvents();
}

// What Qt sends a window under a window manager when a message box over it
// closes, or when the user comes back to it from another application.
inline void sendActivate(QWidget* window) {
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    settle();
}
