// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_system.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}
}  // namespace

std::optional<std::string> defaultPlatform(const char* qpaPlatform, const char* waylandDisplay,
                                           const char* sessionType) {
    if (isSet(qpaPlatform)) {
        return std::nullopt;
    }
    // Natively, the program knows when the compositor gives its windows the
    // keyboard, which the activation work relies on, and its windows get
    // their maximized size in their first configure.
    if (isSet(waylandDisplay) || (isSet(sessionType) && std::strcmp(sessionType, "wayland") == 0)) {
        return "wayland;xcb";
    }
    return std::nullopt;
}

void chooseDefaultPlatform() {
    if (const auto platform =
            defaultPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                            std::getenv("XDG_SESSION_TYPE"))) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    }
}

WindowSystem currentWindowSystem() {
    const QString name = QGuiApplication::platformName();
    if (name.startsWith(QLatin1String("wayland"))) {
        return WindowSystem::Wayland;
    }
    if (name == QLatin1String("xcb")) {
        return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? WindowSystem::X11
                                                              : WindowSystem::XWayland;
    }
    return WindowSystem::Other;
}

}  // namespace platform
