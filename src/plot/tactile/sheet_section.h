// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One section in its frame, drawn around the figure's origin at (0, 0):
// its curves, its axes with their ticks and names, and its caption.

#include <string>

#include "sheet_figures.h"
#include "sheet_labels.h"

namespace plot::tactile {

struct Drawn {
    Content content;
    SheetRect bounds;  // everything drawn, edges included
    double tickStep = 1.0;
};

// Ticks every round number of units at least kMinTickSpacing apart.
double tickStepAt(double scale, double unit);
// The section in its frame, with ticks every `step` units (0: the least
// round step at this scale).
Drawn drawSection(const Figure& figure, const std::string& caption, bool numbered, double scale,
                  double unit, CellCache& cells, double step = 0.0);
// Everything drawn, edges included.
SheetRect boundsOf(const Content& content);
void shift(Content& content, double dx, double dy);
// The frame's size around what is drawn in it.
double frameWidthOf(const Drawn& drawn);
double frameHeightOf(const Drawn& drawn);

}  // namespace plot::tactile
