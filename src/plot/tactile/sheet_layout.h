// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frames' layout on the page: which figures share a row, how the
// page's room is shared out between them, and each figure drawn as large
// as its room holds.

#include <limits>
#include <string>
#include <vector>

#include "sheet_section.h"

namespace plot::tactile {

struct Planned {
    Section section = Section::AtY0;
    Figure figure;
    std::string caption;
    bool numbered = true;  // the last ticks' numbers
    // Around the figure, in its frame and its caption, from a first drawing.
    double extraWidth = 0.0, extraHeight = 0.0;
    double scale = 0.0;
    Drawn drawn;
};

using Rows = std::vector<std::vector<int>>;  // indices into the planned frames

struct Layout {
    Rows rows;
    std::vector<double> heights;  // per row
    std::vector<double> rooms;    // per frame, its width
    std::vector<double> scales;   // per frame
    double score = -1.0;
};

// The sections the sheet shows, in the order of the frames.
std::vector<Planned> plannedFrames(const SheetFacts& facts, double unit);
// The arrangements of the frames in rows, the usual one first.
std::vector<Rows> arrangements(bool elliptic);
// Every length of the figures in units of the largest value, so that no
// square of a large parameter overflows.
double unitOf(const SheetFacts& facts);

// Whether a parabola's arms, or a hyperbola's vertices, come too close at
// `scale` for a finger to tell them apart.
bool tooNarrow(const Figure& figure, double scale);
// The two principal sections at one scale, so that their heights compare,
// unless that would make one of them too narrow to read.
bool shareScale(const std::vector<Planned>& frames, const std::vector<double>& scales);
// The least legible figure's legibility; a parabola too narrow to read
// loses to any layout without one.
double scoreOf(const std::vector<Planned>& frames, const std::vector<double>& scales);
// Of the arrangements and the ways of sharing the height between rows, the
// one whose least legible figure reads best.
Layout bestLayout(const std::vector<Planned>& frames, const std::vector<Rows>& candidates,
                  double width, double height);
// What surrounds each figure, from a first drawing of it.
void measureSurroundings(std::vector<Planned>& frames, double unit, CellCache& cells);

// Draws `planned` as large as fits `width` by `height`, and no larger than
// `largest`.
void drawToFit(Planned& planned, double width, double height, double unit, CellCache& cells,
               double largest = std::numeric_limits<double>::infinity());
// The frames laid out under `top`, each drawn in its room.
Layout layoutFrames(std::vector<Planned>& frames, const std::vector<Rows>& candidates, double top,
                    double unit, CellCache& cells);
// The rows' heights as drawn.
std::vector<double> rowHeights(const Layout& layout, const std::vector<Planned>& frames);
// Whether the two principal sections were drawn at one scale.
bool sharedScale(const std::vector<Planned>& frames);

}  // namespace plot::tactile
