// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace platform {

// An announcement to the screen reader: an object that is never drawn and
// takes no input, and that Orca speaks each time it is shown.
class Announcement final : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget* parent);

    void say(const QString& text);
};

// How a screen reader finds an Announcement: a notification with the text
// as its name.
class AccessibleAnnouncement final : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(Announcement* announcement);

    QAccessible::State state() const override;
};

}  // namespace platform
