// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sheet's own measures, shared by its parts: braille and ink sizes,
// the clearances the layout keeps, and how the figures are sampled.

#include <cstddef>
#include <numbers>
#include <string>

#include "plot/tactile/tactile_sheet.h"

namespace plot::tactile {
using namespace sheet;

constexpr double kSqrt2 = std::numbers::sqrt2;
constexpr double kCellHeight = 2 * kDotSpacing + kDotDiameter;
constexpr double kDotRadius = kDotDiameter / 2;
// Liberation Sans at the ink's size: its em, and its ascent and descent (of
// the em), which bound every glyph of a line.
constexpr double kInkEm = kInkHeight / kInkCapHeightPerEm;
constexpr double kInkAscent = 0.905 * kInkEm;
constexpr double kInkDescent = 0.212 * kInkEm;
constexpr double kInkLinePitch = kInkAscent + kInkDescent + 0.5;
constexpr double kInkWidthMargin = 1.05;  // the advances below, rounded up
constexpr double kInkToLine = 1.5;        // ink swells with the paper: off the lines
constexpr double kInkToInk = 1.5;         // between two ink texts side by side
// What a reader of the page may find of the ink beyond the advances and the
// font's ascent and descent.
constexpr double kInkMargin = 0.3;
// Distances computed to exactly a limit pass it.
constexpr double kSlack = 1e-9;
// Frames: from their content's outer edge to the dashes' middle, between
// two frames side by side (so that their captions keep two blank cells
// apart), and the ink caption under the dashes.
constexpr double kFramePadding = 4.0;
constexpr double kFrameGap = kLabelsOnOneRow;
constexpr double kRowGap = 2 * kSeparation;  // between rows of frames
constexpr double kKeyToFrames = 2 * kSeparation;
// Axes run at least this far past their figure, so that a finger finds
// where the figure ends; pieces shorter than a fingertip's feel are left
// out.
constexpr double kAxisPastFigure = 1.0;
constexpr double kShortestAxisPiece = 3.0;
constexpr double kAxisSampling = 0.25;
// A parabola whose arms at the top are closer than this, middle to middle,
// reads as a bar over much of its height: it then takes a scale of its own.
constexpr double kNarrowestOpening = 2 * (kSeparation + kCurveWidth);
constexpr int kCurveSamples = 240;
// Ticks shared by frames of different scales stay this close on each.
constexpr double kSparsestTicks = 2.5 * kMinTickSpacing;
// How much better another arrangement must read to replace the usual one.
constexpr double kUsualLayoutBonus = 1.15;
// The hyperbola's level section is shown for |x| up to this many times the
// distance of its vertices from the centre.
constexpr double kHyperbolaReach = 2.0;

// The width of `cells` braille cells, outer dot edge to outer dot edge, and
// how many cells a line of `width` holds.
double cellsWidth(std::size_t cells);
std::size_t cellsPerLine(double width);
// A text's ink advance at the ink's size, rounded up.
double inkWidth(const std::string& text);

}  // namespace plot::tactile
