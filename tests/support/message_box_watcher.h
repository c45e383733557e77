// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Answers the program's message boxes in tests: while it lives, every modal
// message box that opens is read (text, title, icon, buttons) and closed with
// its OK button, as a user would.
class MessageBoxWatcher : public QObject {
public:
    MessageBoxWatcher();

    struct Seen {
        QString text;
        QString title;
        bool hasIcon = false;
        QStringList buttons;
    };

    const QList<Seen>& seen() const { return seen_; }
    QStringList texts() const;
    void forget() { seen_.clear(); }

private:
    void poll();

    QTimer timer_;
    QList<Seen> seen_;
};
