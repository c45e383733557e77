// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing/drawing_target.h"
#include "platform/drawing/picture.h"
#include "plot/core/surface_plot.h"

namespace plot {

// What one activation of the plot window drew, kept so that the plot can be
// drawn again exactly: the same sampling with the same inputs gives the same
// dots to the last bit.
struct RecordedPlot {
    PlotCells cells;
    double Incr = 0.0;
    int Codip = 0;
    std::int16_t Miocolor = 0;  // before the plot advanced it
    platform::DrawingArea area;
};

// The plots on the window since it was last cleared, oldest first.
class PlotRecord {
public:
    void add(const RecordedPlot& plot) { plots_.push_back(plot); }
    void clear() { plots_.clear(); }
    const std::vector<RecordedPlot>& plots() const { return plots_; }
    bool empty() const { return plots_.empty(); }

    // Draws every plot again, in order, each through the window's own set-up
    // and sampling, into `target`.
    void replay(platform::DrawingTarget& target) const;

    // The plots as marks in `frame` (the window's client area now), each at
    // the place it was drawn in its own area.
    platform::Picture picture(platform::DrawingArea frame) const;

private:
    std::vector<RecordedPlot> plots_;
};

// One plot drawn again into `target`, as its activation drew it.
void replayPlot(const RecordedPlot& plot, platform::DrawingTarget& target);

}  // namespace plot
