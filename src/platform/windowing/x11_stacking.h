// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace platform {

// Whether `window`, on the X server of a running xcb platform, is stacked above every other
// shown window of the program (the stacking order of the server's top-level windows, frames
// included). False where it cannot be told.
bool isStackedAboveOthers(const QWidget* window);

}  // namespace platform
