// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The axes of a section: broken clear of its curves, with their ticks, and
// where their names and the last tick's number may go.

#include <optional>
#include <vector>

#include "plot/tactile/tactile_sheet.h"

namespace plot::tactile {

struct Axis {
    std::vector<SheetLine> pieces;
    std::vector<SheetLine> ticks;
    std::optional<SheetPoint> numberedTick;  // the last one on the figure's side
    double numberedValue = 0.0;
};

// One axis with its ticks every `stepMm`; `horizontal` runs along u (y = 0),
// else along v (x = 0). `low` and `high` are its ends in millimetres along
// it, positive to the right or up; the numbered end is `high` or `low`.
Axis axisWithTicks(bool horizontal, double low, double high, bool numberHigh, double stepMm,
                   double step, const std::vector<SheetLine>& curves);

// Where an axis's end number may go, top-left corners in order: along a
// horizontal axis under it (over it when the figure lies under), starting
// at the tick or ending there; along a vertical one before the tick, or
// after it.
std::vector<SheetPoint> numberCorners(bool horizontal, SheetPoint tick, double width,
                                      bool figureAbove);

// Where an axis's name goes: past its positive end, on the axis's line.
std::vector<SheetPoint> nameCorners(bool horizontal, SheetPoint end, double width);

}  // namespace plot::tactile
