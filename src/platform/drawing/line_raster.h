// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "dot_raster.h"

namespace platform {

// Paints a straight line of `penWidth` logical pixels with round ends into a
// buffer of device pixels, without antialiasing, pixel for pixel as the
// desktop's raster engine (Qt's QPainter on a 32-bit image whose device pixel
// ratio is `ratio`) paints it: the window's pixels stay those the program
// has always shown, and the browser's canvas gets the same ones.
//
// The ends are in logical pixels (device pixels over the ratio, 1 or more).
// A horizontal or vertical line no more than one device pixel wide is one
// pixel per row or column it runs along; a wider one is its outline (a
// rectangle with two half discs, the curves flattened) filled at the pixels
// whose centres it covers. The program draws only horizontal and vertical
// lines, at pens of 1 and 2 and ratios of 1, 1.5 and 2: those are the lines
// checked against Qt, at any position.
void paintLine(const PixelView& view, double x1, double y1, double x2, double y2, double penWidth,
               double ratio, std::uint32_t argb);

}  // namespace platform
