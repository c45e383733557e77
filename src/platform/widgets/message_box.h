// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

// A modal message: the text, a single OK button, no icon, titled with the
// program's title. Window captions stay "Form1" to "Form4": the title is set
// on each box, not as the application's display name (which Qt would append
// to every window caption). Returns when the
// user has closed it.
void showMessage(QWidget* parent, const QString& text);

// What the window system is asked for an open message box, where it knows nothing of the box's
// modality (Wayland): it may give the keyboard to another window of the program, which Qt keeps
// from taking the keys while the box is open, so that the keys the user types would be lost.
struct MessageBoxHooks {
    // The box has the keyboard: the window system may be told that it is modal.
    std::function<void(QWidget* box)> focused;
    // The keyboard went to another window of the program: the box is asked back.
    std::function<void(QWidget* box)> lostKeyboard;
};

// While it lives, the boxes opened use `hooks`; without one they are left to the window system.
// A later registration stands in for an earlier one until it ends.
class MessageBoxRegistration {
public:
    explicit MessageBoxRegistration(MessageBoxHooks hooks);
    ~MessageBoxRegistration();
    MessageBoxRegistration(const MessageBoxRegistration&) = delete;
    MessageBoxRegistration& operator=(const MessageBoxRegistration&) = delete;

private:
    MessageBoxHooks hooks_;
    MessageBoxRegistration* previous_;
    friend const MessageBoxHooks* currentMessageBoxHooks();
};

// The hooks of the registration that stands; null when none does.
const MessageBoxHooks* currentMessageBoxHooks();

}  // namespace platform
