// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

namespace platform {

// Of `drawn` device pixels painted for a top-level window, the ones its
// platform window shows. Qt gives a window a whole number of logical pixels,
// rounding half up: a platform window an odd number of device pixels high at
// ratio 2 shows one row fewer than its logical height times the ratio.
QSize shownDevicePixels(const QWidget& window, QSize drawn);

// The size of the shown `window`'s platform window in device pixels; empty when it has none.
QSize platformDeviceSize(const QWidget& window);

// Gives the shown `window`'s platform window `deviceSize` device pixels, as a window manager
// that sizes it without regard to Qt's logical pixels would.
void resizePlatformWindow(QWidget& window, QSize deviceSize);

}  // namespace platform
