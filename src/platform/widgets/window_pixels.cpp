// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_pixels.h"

#include <qpa/qplatformwindow.h>
#include <QWidget>
#include <QWindow>

namespace platform {

QSize shownDevicePixels(const QWidget& window, QSize drawn) {
    const QWindow* handle = window.windowHandle();
    const QPlatformWindow* native = handle != nullptr ? handle->handle() : nullptr;
    if (native == nullptr) {
        return drawn;  // never shown: all of it
    }
    // The platform's geometry is in its own pixels, each of which the
    // platform may draw with several device pixels (a Wayland buffer scale).
    const QSize shown = native->geometry().size() * native->devicePixelRatio();
    return shown.isEmpty() ? drawn : drawn.boundedTo(shown);
}

}  // namespace platform
