// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Window layouts are given in twips, 1/1440 inch: 15 twips make one pixel at
// 96 dots per inch. Qt's logical pixel plays the part of that 96-dpi pixel, so
// a layout keeps its proportions on any screen and scales with the device
// pixel ratio.
inline constexpr double kTwipsPerPixel = 15.0;

constexpr double twipsToPixels(double twips) {
    return twips / kTwipsPerPixel;
}

// Type sizes are given in points; at 96 dpi a point is 4/3 of a pixel.
constexpr double pointsToPixels(double points) {
    return points * 96.0 / 72.0;
}

}  // namespace platform
