// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_pixels.h"

#include <qpa/qplatformwindow.h>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {
QPlatformWindow* platformWindowOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->handle() : nullptr;
}
}  // namespace

QSize platformDeviceSize(const QWidget& window) {
    const QPlatformWindow* native = platformWindowOf(window);
    // The platform's geometry is in its own pixels, each of which the
    // platform may draw with several device pixels (a Wayland buffer scale).
    return native != nullptr ? native->geometry().size() * native->devicePixelRatio() : QSize();
}

QSize shownDevicePixels(const QWidget& window, QSize drawn) {
    const QSize shown = platformDeviceSize(window);
    return shown.isEmpty() ? drawn : drawn.boundedTo(shown);  // never shown: all of it
}

void resizePlatformWindow(QWidget& window, QSize deviceSize) {
    if (QPlatformWindow* native = platformWindowOf(window)) {
        const QSize size = (QSizeF(deviceSize) / native->devicePixelRatio()).toSize();
        native->setGeometry(QRect(native->geometry().topLeft(), size));
    }
}

}  // namespace platform
