// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement.h"

namespace platform {

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    // Nothing to see or press: no size, no focus, no mouse.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcement::say(const QString& text) {
    // Shown again, it is said again, even with the same words.
    hide();
    setAccessibleName(text);
    show();
}

AccessibleAnnouncement::AccessibleAnnouncement(Announcement* announcement)
    : QAccessibleWidget(announcement, QAccessible::Notification) {}

QAccessible::State AccessibleAnnouncement::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = false;
    return s;
}

}  // namespace platform
