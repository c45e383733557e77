// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>

#include "platform/drawing/drawing_target.h"
#include "platform/drawing/palette.h"
#include "platform/drawing/rgb.h"

namespace plot {

// Why a sample of the surface drew no dot.
enum class SkipReason : std::uint8_t {
    DNotPositive = 1,  // hyperbola mode: the polar form has no radius in this direction
    ClippedByM,        // |M| > CX: left or right of the drawing band
    ClippedByN,        // |N| > CY: above or below it
    NotFinite,         // the radius, the point or its projection is not a finite number
};

// Told about every sample that draws nothing, in drawing order, so that a
// whole plot can be accounted for sample by sample. Drawing costs nothing
// extra when no observer is given.
class SampleObserver {
public:
    virtual ~SampleObserver() = default;
    // t, b1, b2: the sample's grid angles, in degrees.
    virtual void skipped(std::int16_t t, std::int16_t b1, std::int16_t b2, SkipReason reason) = 0;
};

// The five values the plot copies from the parameter window, once the caller
// has checked that every one of them holds a number.
struct PlotCells {
    double PQ = 0.0;  // q, x semi-axis of the sections
    double PM = 0.0;  // m, y semi-axis
    double PP = 0.0;  // p, height of the top, user units
    double AA = 0.0;  // alfa, degrees
    double AB = 0.0;  // beta, degrees
};

// The plot window's drawing: the viewing set-up, the projection TRASFORM and
// the sampling CALCOLA, with the window's variables under their usual names.
// Every value is rounded exactly as the picture requires: the angles in
// single precision before a double-precision cosine, everything else double,
// and the dot positions single when handed to the drawing surface.
//
// Drawing positions are user units: 200 across, origin top-left, y downwards.
class SurfacePlot {
public:
    // Single 3.1415927 / 180 rounded to single (0.01745329238474369...).
    static constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
    static constexpr float kScaleWidth = 200.0f;  // user units across the client area
    static constexpr int kPenWidth = 2;           // ordinary dots and the axis, pixels
    static constexpr int kHighlightPenWidth = 4;  // principal sections, pixels
    // The grid of each of the three loops: 0 to 180 degrees in steps of 5.
    static constexpr int kStepDegrees = 5;
    static constexpr int kLastDegrees = 180;
    static constexpr int kGridSize = kLastDegrees / kStepDegrees + 1;

    float P1 = 0.0f;  // degrees to radians
    double PQ = 0.0, PM = 0.0, PP = 0.0, AA = 0.0, AB = 0.0;
    // All four are cosines: SA and SB repeat cos alfa and cos beta.
    double CA = 0.0, SA = 0.0, CB = 0.0, SB = 0.0;
    float CX = 0.0f, CY = 0.0f;        // drawing centre, user units
    double X = 0.0, Y = 0.0, Z = 0.0;  // current surface point
    double M = 0.0, N = 0.0;           // its offsets from (CX, CY), user units
    double OA = 0.0;                   // distance from the axis to the surface
    double C3 = 0.0;                   // height parameter z, 0 to 1

    // One activation of the plot window: set-up, the upper half of the
    // vertical axis, then one plot over whatever the target already holds.
    // Ellipse mode iff Codip is 1. Miocolor belongs to the parameter window;
    // the plot advances it. Give the concrete target type (for instance an
    // ImageSurface) to let the per-dot calls inline.
    template <std::derived_from<platform::DrawingTarget> Target>
    void activate(const PlotCells& cells, double Incr, int Codip, std::int16_t& Miocolor,
                  Target& target, SampleObserver* observer = nullptr) {
        setUpProjection(cells);
        setUpScale(Incr, target);
        CALCOLA(Codip, Miocolor, target, observer);
    }

    // Projects (X, Y, Z) onto the drawing plane. A unit step in X goes CA left
    // and SA down, a unit step in Y goes CB right and SB down, Z goes up.
    void TRASFORM() {
        const Offsets offsets = projection(CA, SA, CB, SB, X, Y, Z);
        M = offsets.M;
        N = offsets.N;
    }

    // TRASFORM's arithmetic on values instead of the window's variables.
    struct Offsets {
        double M, N;
    };
    static constexpr Offsets projection(double CA, double SA, double CB, double SB, double X,
                                        double Y, double Z) {
        return {CA * (-X) + CB * Y, (SA * X + SB * Y) - Z};
    }

    // One plot of 37 x 37 x 37 samples in the next colour number.
    template <std::derived_from<platform::DrawingTarget> Target>
    void CALCOLA(int Codip, std::int16_t& Miocolor, Target& target,
                 SampleObserver* observer = nullptr);

    // Set-up steps that need no drawing: P1, the copies and the cosines.
    void setUpProjection(const PlotCells& cells);
    // Pen, user scale, centre and the axis; Incr is the height / width ratio.
    void setUpScale(double Incr, platform::DrawingTarget& target);

private:
    // One more lane than the grid has angles: rows of samples go through the
    // vector unit two at a time, and the spare lane is computed and ignored.
    static constexpr int kLanes = kGridSize + 1;
    using Lanes = std::array<double, kLanes>;

    // The working tables of one plot, in one object so that the compiler can
    // tell the tables it reads from the ones it writes.
    struct Grid {
        // Shared by every sample of the plot.
        Lanes cosines;      // cos(P1 x angle) for each grid angle
        Lanes signedQ2cb2;  // +/- PQ^2 x cb2^2 for each b2: + ellipse, - hyperbola
        double PM2;         // PM^2
        double twiceQ2M2;   // (PQ^2 x PM^2) x 2
        bool ellipse;
        // The current row: the 37 samples of b2 for one t and b1.
        alignas(16) Lanes D, OA, X, Y, M, N;
        // kDrawn, or the SkipReason of a sample that draws nothing.
        alignas(16) std::array<std::int64_t, kLanes> outcome;
    };
    static constexpr std::int64_t kDrawn = 0;

    void prepareGrid(bool ellipse, Grid& grid) const;
    // Every sample of the row at height t (numerator K, top Z = PP x C3) and
    // direction b1 (grid index i1), and its fate. Out of line: tight loops of
    // their own.
    void computeRow(Grid& grid, double K, double Zt, int i1) const;
    void classifyRow(Grid& row, bool finiteK) const;

    // Leaves the sample variables as the last sample that got past the D test
    // left them; Z is set by that test too.
    void keepLastSample(const Grid& row, double Zt);

    template <typename Target>
    void drawRow(Target& target, const Grid& row, std::int16_t t, std::int16_t b1, bool ellipse,
                 const std::int16_t& Miocolor, int& penWidth, SampleObserver* observer) const;
};

// Pen 2 for every dot, then 4 and pure red for a highlight; the colour number
// is read as each dot is set. penWidth mirrors the target's pen, so that a
// call that would change nothing is left out.
template <typename Target>
void SurfacePlot::drawRow(Target& target, const Grid& row, std::int16_t t, std::int16_t b1,
                          bool ellipse, const std::int16_t& Miocolor, int& penWidth,
                          SampleObserver* observer) const {
    for (int j = 0; j < kGridSize; ++j) {
        const auto b2 = static_cast<std::int16_t>(j * kStepDegrees);
        if (row.outcome[j] != kDrawn) {
            if (observer != nullptr) {
                observer->skipped(t, b1, b2, static_cast<SkipReason>(row.outcome[j]));
            }
            continue;
        }
        const bool highlight = ellipse ? (b1 == 90) != (b2 == 90) : b2 == 90;
        const int wanted = highlight ? kHighlightPenWidth : kPenWidth;
        if (penWidth != wanted) {
            target.setPenWidth(wanted);
            penWidth = wanted;
        }
        const platform::Rgb colour =
            highlight ? platform::kPureRed : platform::paletteColour(Miocolor);
        // The sum in double, then single for the surface.
        target.setPoint(static_cast<float>(CX + row.M[j]), static_cast<float>(CY + row.N[j]),
                        colour);
    }
}

template <std::derived_from<platform::DrawingTarget> Target>
void SurfacePlot::CALCOLA(int Codip, std::int16_t& Miocolor, Target& target,
                          SampleObserver* observer) {
    const bool ellipse = Codip == 1;
    // 16-bit counter: the conversion back wraps 32767 + 1 to -32768.
    Miocolor = static_cast<std::int16_t>(Miocolor + 1);
    target.setPenWidth(kPenWidth);
    int penWidth = kPenWidth;

    Grid grid;
    prepareGrid(ellipse, grid);
    for (std::int16_t t = 0; t <= kLastDegrees; t += kStepDegrees) {
        C3 = grid.cosines[t / kStepDegrees] * grid.cosines[t / kStepDegrees];
        const double K = grid.twiceQ2M2 * C3;
        const double Zt = PP * C3;
        for (std::int16_t b1 = 0; b1 <= kLastDegrees; b1 += kStepDegrees) {
            computeRow(grid, K, Zt, b1 / kStepDegrees);
            drawRow(target, grid, t, b1, ellipse, Miocolor, penWidth, observer);
            keepLastSample(grid, Zt);
        }
    }
}

}  // namespace plot
