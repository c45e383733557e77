#pragma once

#include <QString>

class QWidget;

namespace platform {

// The title every message box of the program carries. Window captions stay
// "Form1" to "Form4": the title is set on each box, not as the application's
// display name (which Qt would append to every window caption).
inline constexpr const char* kApplicationTitle = "Paraboloide";

// A modal message: the text, a single OK button, no icon. Returns when the
// user has closed it.
void showMessage(QWidget* parent, const QString& text);

}  // namespace platform
