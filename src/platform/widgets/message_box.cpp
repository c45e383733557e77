// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "platform/drawing/program_title.h"

namespace platform {

// Shows a modal text box and tells the standing hooks where the keyboard goes meanwhile.
// Registrations form a stack linked through previous_, with `standing` at its top. showMessage
// looks up the hooks once, before the box opens, and its focus handler picks one of them by
// belongsTo.
Q_LOGGING_CATEGORY(lcBox, "paraboloide.flow.box", QtInfoMsg)

namespace {
MessageBoxRegistration* standing = nullptr;

// Whether `window` is the box or one of its own windows (a tooltip, a menu).
bool belongsTo(const QWidget& box, const QWindow* window) {
    // Climbs from the focused window through its transient parents; a chain that ends without
    // meeting the box is another window's.
    for (; window != nullptr; window = window->transientParent()) {
        if (window == box.windowHandle()) {
            return true;
        }
    }
    return false;
}
}  // namespace

MessageBoxRegistration::MessageBoxRegistration(MessageBoxHooks hooks)
    : hooks_(std::move(hooks)), previous_(standing) {
    standing = this;
}

MessageBoxRegistration::~MessageBoxRegistration() {
    // Registrations must end in reverse order of creation: after A then B, B's end makes A stand
    // again.
    Q_ASSERT(standing == this);
    standing = previous_;
}

const MessageBoxHooks* currentMessageBoxHooks() {
    return standing != nullptr ? &standing->hooks_ : nullptr;
}

void showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromUtf8(kProgramTitle));
    box.setIcon(QMessageBox::NoIcon);
    box.setText(text);
    // Left to itself, Qt would guess the format and could render text that looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // Some styles put a picture on the OK button; the box shows text only.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    if (const MessageBoxHooks* hooks = currentMessageBoxHooks()) {
        // The box is the context object, so the connection ends with it; the hooks are copied into
        // the handler.
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &box,
                         [&box, hooks = *hooks](QWindow* focus) {
                             // Null means no window of the program has the focus, so the box is
                             // not asked back from another application.
                             if (focus == nullptr || !box.isVisible()) {
                                 return;
                             }
                             const bool own = belongsTo(box, focus);
                             const auto& hook = own ? hooks.focused : hooks.lostKeyboard;
                             if (hook) {
                                 hook(&box);
                             }
                         });
    }
    qCDebug(lcBox) << "message box open:" << text;
    box.exec();
    qCDebug(lcBox) << "message box closed";
}

}  // namespace platform
