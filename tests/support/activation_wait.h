#pragma once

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
