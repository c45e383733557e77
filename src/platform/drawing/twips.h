// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace platform {

// The pixel the layouts are drawn in: 96 to the inch, as Qt's logical pixel
// at a device pixel ratio of 1 and as the px of SVG and CSS.
inline constexpr int kPixelsPerInch = 96;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kMetresPerInch = 0.0254;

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
    return points * kPixelsPerInch / kPointsPerInch;
}

// An image's resolution as image files keep it, in dots per metre.
inline int dotsPerMetre(double dotsPerInch) {
    return static_cast<int>(std::lround(dotsPerInch / kMetresPerInch));
}

}  // namespace platform
