// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace calibration {

// How the calibration figure stands against a true circle on a client area
// of `width` x `height` device pixels. The figure spans Incr times the width
// in user units down the height, so its height over its width on screen is
// (height / width) / Incr: it is round when Incr = height / width, taller
// than wide below that and wider than tall above it.
enum class FigureShape { Circle, TallerThanWide, WiderThanTall };

// A circle to the nearest step of the scroll bar (0.02): Incr within half a
// step of height / width. An empty area (a window not laid out yet) reads
// as taller than wide.
FigureShape figureShape(double incr, int width, int height);

// What a screen reader says of the figure, after the ratio as the field
// shows it: "0,71: la figura è una circonferenza". UTF-8.
std::string figureDescription(const std::string& ratioText, FigureShape shape);

}  // namespace calibration
