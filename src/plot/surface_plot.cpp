#include "surface_plot.h"

namespace plot {

void SurfacePlot::setUpProjection(const PlotCells& cells) {
    P1 = kDegreesToRadians;
    PQ = cells.PQ;
    PM = cells.PM;
    PP = cells.PP;
    AA = cells.AA;
    AB = cells.AB;
    // Here the angles are doubles, so the products are double too, unlike the
    // grid angles of CALCOLA.
    CA = std::cos(static_cast<double>(P1) * AA);
    SA = std::cos(static_cast<double>(P1) * AA);
    CB = std::cos(static_cast<double>(P1) * AB);
    SB = std::cos(static_cast<double>(P1) * AB);
}

void SurfacePlot::setUpScale(double Incr, platform::DrawingTarget& target) {
    target.setPenWidth(kPenWidth);
    // The width first, keeping the height, then the height from the width as
    // the surface reads it back (single precision).
    target.setScale(kScaleWidth, target.scaleHeight());
    target.setScale(target.scaleWidth(), static_cast<float>(Incr * target.scaleWidth()));
    // The centre sits 10 units right of the middle; the axis is its upper half.
    CX = target.scaleWidth() / 2 + 10;
    CY = target.scaleHeight() / 2;
    target.line(CX, 0, CX, CY, platform::kBlack);
}

SurfacePlot::GridCosines SurfacePlot::gridCosines() const {
    GridCosines cosines;
    for (std::int16_t angle = 0; angle <= kLastDegrees; angle += kStepDegrees) {
        // P1 x angle is a single-precision product.
        cosines[angle / kStepDegrees] = std::cos(static_cast<double>(P1 * angle));
    }
    return cosines;
}

}  // namespace plot
