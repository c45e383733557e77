// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_figures.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "sheet_metrics.h"

namespace plot::tactile {

namespace {
// Samples the sections' curves as lists of points: a parabola, a closed ellipse, or the branches
// of a hyperbola. Each builder adds its curves first and measures them last, because the extent is
// taken from the points. Fitting code then reads that extent through the width and height
// functions to choose a scale.
void measure(Figure& figure) {
    // The axes pass through the origin: it is always in the extent.
    for (const auto& curve : figure.curves) {
        for (const SheetPoint& point : curve) {
            figure.uMin = std::min(figure.uMin, point.x);
            figure.uMax = std::max(figure.uMax, point.x);
            figure.vMin = std::min(figure.vMin, point.y);
            figure.vMax = std::max(figure.vMax, point.y);
        }
    }
}
}  // namespace

double figureWidth(const Figure& f) {
    // A negligible extent becomes exactly 0.0, so callers can compare with zero before they divide
    // by it.
    return f.uMax - f.uMin < kNoExtent ? 0.0 : f.uMax - f.uMin;
}
double figureHeight(const Figure& f) {
    return f.vMax - f.vMin < kNoExtent ? 0.0 : f.vMax - f.vMin;
}

Figure parabola(double a, double p, std::string uName, double shownTo) {
    Figure figure;
    figure.uName = std::move(uName);
    figure.shownTo = shownTo;
    figure.a = a;
    figure.p = p;
    // The height goes with t squared, so the ends need the root: for `shownTo` 0.25, t runs from
    // -0.5 to 0.5 and the curve ends at p / 4. The opening only halves, which is why a cut
    // parabola can be drawn with its arms further apart.
    const double reach = std::sqrt(shownTo);
    std::vector<SheetPoint> curve;
    for (int i = 0; i <= kCurveSamples; ++i) {
        const double t = reach * (-1.0 + 2.0 * i / kCurveSamples);
        curve.push_back({t * std::abs(a) * kSqrt2, p * t * t});
    }
    figure.curves.push_back(std::move(curve));
    figure.opening = 2 * reach * std::abs(a) * kSqrt2;
    measure(figure);
    return figure;
}

Figure topEllipse(double q, double m) {
    Figure figure;
    figure.closed = true;
    figure.vName = "y";
    std::vector<SheetPoint> curve;
    // Stops one step short of the full turn, since the point at 2 pi would repeat the first;
    // `closed` stands for the joining segment.
    for (int i = 0; i < kCurveSamples * 2; ++i) {
        const double angle = 2 * std::numbers::pi * i / (kCurveSamples * 2);
        curve.push_back(
            {std::abs(q) * kSqrt2 * std::cos(angle), std::abs(m) * kSqrt2 * std::sin(angle)});
    }
    figure.curves.push_back(std::move(curve));
    measure(figure);
    return figure;
}

Figure topHyperbola(double q, double m, double shown) {
    Figure figure;
    figure.vName = "y";
    // At `shown` = 1 the last s has s² = 2 (reach² - 1), so sqrt(2 + s²) is reach times sqrt 2,
    // the intended |x|.
    const double ratio = shown * std::sqrt(2 * (kHyperbolaReach * kHyperbolaReach - 1));
    const double sides[] = {-1.0, 1.0};
    // With q zero both branches would fall on the same segment of x = 0, so one is enough.
    for (const double side : q == 0.0 ? std::vector<double>{1.0}
                                      : std::vector<double>(std::begin(sides), std::end(sides))) {
        std::vector<SheetPoint> branch;
        for (int i = 0; i <= kCurveSamples; ++i) {
            const double s = ratio * (-1.0 + 2.0 * i / kCurveSamples);  // y / m
            branch.push_back({side * std::abs(q) * std::sqrt(2.0 + s * s), s * std::abs(m)});
        }
        figure.curves.push_back(std::move(branch));
    }
    figure.opening = 2 * std::abs(q) * kSqrt2;  // between the vertices
    measure(figure);
    return figure;
}

}  // namespace plot::tactile
