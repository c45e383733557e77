// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

MessageBoxWatcher::MessageBoxWatcher() {
    // A modal box runs its own event loop, in which this timer keeps firing; that lets the box be
    // answered while the code that opened it is still waiting.
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &MessageBoxWatcher::poll);
    timer_.start();
}

QStringList MessageBoxWatcher::texts() const {
    QStringList result;
    for (const Seen& s : seen_) {
        result << s.text;
    }
    return result;
}

void MessageBoxWatcher::poll() {
    // Null when no modal widget is open or it is another kind of dialog.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        return;
    }
    Seen seen{box->text(), box->windowTitle(), box->icon() != QMessageBox::NoIcon, {}};
    for (QAbstractButton* button : box->buttons()) {
        seen.buttons << button->text();
    }
    seen_.append(seen);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        // Without an OK button the box is dismissed, so the test cannot hang.
        box->reject();
    }
}
