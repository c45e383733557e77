// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "platform/drawing/program_title.h"

namespace platform {

namespace {
MessageBoxBringBack& bringBackToFront() {
    static MessageBoxBringBack bringBack;
    return bringBack;
}

// Whether `window` is the box or one of its own windows (a tooltip, a menu).
bool belongsTo(const QWidget& box, const QWindow* window) {
    for (; window != nullptr; window = window->transientParent()) {
        if (window == box.windowHandle()) {
            return true;
        }
    }
    return false;
}
}  // namespace

void setMessageBoxBringBack(MessageBoxBringBack bringBack) {
    bringBackToFront() = std::move(bringBack);
}

void showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromUtf8(kProgramTitle));
    box.setIcon(QMessageBox::NoIcon);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // Some styles put a picture on the OK button; the box shows text only.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    if (bringBackToFront()) {
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &box,
                         [&box](QWindow* focus) {
                             if (focus != nullptr && box.isVisible() && !belongsTo(box, focus)) {
                                 bringBackToFront()(&box);
                             }
                         });
    }
    box.exec();
}

}  // namespace platform
