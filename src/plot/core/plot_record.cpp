// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_record.h"

namespace plot {

// Redraws recorded plots by running the sampling afresh, with projection and scale set up before
// CALCOLA uses them.
void replayPlot(const RecordedPlot& plot, platform::DrawingTarget& target) {
    SurfacePlot sampling;
    std::int16_t colour = plot.Miocolor;
    sampling.setUpProjection(plot.cells);
    sampling.setUpScale(plot.Incr, target);
    sampling.CALCOLA(plot.Codip, colour, target);
}

void PlotRecord::replay(platform::DrawingTarget& target) const {
    for (const RecordedPlot& plot : plots_) {
        replayPlot(plot, target);
    }
}

platform::Picture PlotRecord::picture(platform::DrawingArea frame) const {
    platform::Picture picture;
    picture.area = frame;
    for (const RecordedPlot& plot : plots_) {
        // Each plot gets its own target because its area may differ from the others', while their
        // marks gather in one picture.
        platform::PictureTarget target(picture, plot.area);
        replayPlot(plot, target);
    }
    return picture;
}

}  // namespace plot
