// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace platform {

// Where the program's windows are shown.
enum class WindowSystem {
    X11,       // an X server of its own: the window manager raises on request
    XWayland,  // X11 windows inside a Wayland session
    Wayland,   // Qt's wayland platform, windows under xdg-shell
    Other,     // offscreen and the rest: raising on request is all there is
};

// The platform Qt is asked for when the user has not chosen one, from the
// session's QT_QPA_PLATFORM, WAYLAND_DISPLAY and XDG_SESSION_TYPE (null
// when unset): the native Wayland platform in a Wayland session, with X11
// (XWayland) where Qt's wayland plugin is missing. Null: leave Qt's choice.
std::optional<std::string> defaultPlatform(const char* qpaPlatform, const char* waylandDisplay,
                                           const char* sessionType);

// Sets QT_QPA_PLATFORM to defaultPlatform() of this process's environment;
// called before the QApplication exists.
void chooseDefaultPlatform();

// The window system of the running QGuiApplication.
WindowSystem currentWindowSystem();

}  // namespace platform
