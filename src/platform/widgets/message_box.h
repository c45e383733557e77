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

// Asks the window system to bring an open message box to the front with the keyboard.
using MessageBoxBringBack = std::function<void(QWidget* box)>;

// Where the window system knows nothing of the box's modality (Wayland), it may give the
// keyboard to another window of the program, which Qt keeps from taking the keys while the box
// is open: the keys the user types would be lost, and a click on that window leaves the box
// behind it. With `bringBack` set, each time the keyboard goes to another window of the program
// while a box is open, the box is brought back. Empty: left to the window system.
void setMessageBoxBringBack(MessageBoxBringBack bringBack);

}  // namespace platform
