// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface_plot.h"

#include <limits>

namespace plot {

namespace {
constexpr std::int64_t code(SkipReason reason) {
    return static_cast<std::int64_t>(reason);
}
}  // namespace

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

void SurfacePlot::prepareGrid(bool ellipse, Grid& grid) const {
    for (std::int16_t angle = 0; angle <= kLastDegrees; angle += kStepDegrees) {
        // P1 x angle is a single-precision product.
        grid.cosines[angle / kStepDegrees] = std::cos(static_cast<double>(P1 * angle));
    }
    grid.cosines[kLanes - 1] = 1.0;  // the spare lane: any finite value
    // The squares and products each sample would take, hoisted out of the
    // loops they do not depend on: the same bits. a - b is a + (-b) exactly.
    const double PQ2 = PQ * PQ;
    grid.PM2 = PM * PM;
    grid.twiceQ2M2 = (PQ2 * grid.PM2) * 2;
    for (int j = 0; j < kLanes; ++j) {
        const double q2cb2 = PQ2 * (grid.cosines[j] * grid.cosines[j]);
        grid.signedQ2cb2[j] = ellipse ? q2cb2 : -q2cb2;
    }
    grid.ellipse = ellipse;
}

void SurfacePlot::computeRow(Grid& row, double K, double Zt, int i1) const {
    // Locals, so that the compiler sees no store into the row change them.
    const double ca = CA, sa = SA, cb = CB, sb = SB;
    const Grid& grid = row;
    const double cb1 = grid.cosines[i1];
    const double m2cb1 = grid.PM2 * (cb1 * cb1);
    // No branch in this loop: the compiler takes two samples at a time.
    for (int j = 0; j < kLanes; ++j) {
        const double D = m2cb1 + grid.signedQ2cb2[j];
        const double OA = std::sqrt(K / D);
        const double X = OA * cb1;
        const double Y = OA * grid.cosines[j];
        const Offsets offsets = projection(ca, sa, cb, sb, X, Y, Zt);
        row.D[j] = D;
        row.OA[j] = OA;
        row.X[j] = X;
        row.Y[j] = Y;
        row.M[j] = offsets.M;
        row.N[j] = offsets.N;
    }
    classifyRow(row, std::isfinite(K));
}

void SurfacePlot::classifyRow(Grid& row, bool finiteK) const {
    const double cx = CX, cy = CY;
    // Selects on values as wide as the doubles, so that the compiler takes two
    // lanes at a time again. The tests run in reverse order: an earlier
    // test's outcome overrides a later one's.
    constexpr double kLargest = std::numeric_limits<double>::max();
    for (int j = 0; j < kLanes; ++j) {
        const double D = row.D[j], M = row.M[j], N = row.N[j];
        std::int64_t outcome = std::abs(N) > cy ? code(SkipReason::ClippedByN) : kDrawn;
        outcome = std::abs(M) > cx ? code(SkipReason::ClippedByM) : outcome;
        // A non-finite OA, X or Y always reaches M or N: no grid cosine is 0.
        // A NaN fails every compare, so "not <= the largest double" catches it.
        constexpr std::int64_t kNotFinite = code(SkipReason::NotFinite);
        outcome = std::abs(D) <= kLargest ? outcome : kNotFinite;
        outcome = std::abs(M) <= kLargest ? outcome : kNotFinite;
        outcome = std::abs(N) <= kLargest ? outcome : kNotFinite;
        row.outcome[j] = outcome;
    }
    if (!finiteK) {
        row.outcome.fill(code(SkipReason::NotFinite));
    }
    if (!row.ellipse) {
        for (int j = 0; j < kLanes; ++j) {
            row.outcome[j] = row.D[j] <= 0 ? code(SkipReason::DNotPositive) : row.outcome[j];
        }
    }
}

void SurfacePlot::keepLastSample(const Grid& row, double Zt) {
    for (int j = kGridSize - 1; j >= 0; --j) {
        if (row.outcome[j] != code(SkipReason::DNotPositive)) {
            OA = row.OA[j];
            X = row.X[j];
            Y = row.Y[j];
            M = row.M[j];
            N = row.N[j];
            Z = Zt;
            return;
        }
    }
}

}  // namespace plot
