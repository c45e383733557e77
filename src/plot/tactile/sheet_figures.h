// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sections' figures, in units of the largest parameter, u to the right
// and v up.

#include <string>
#include <vector>

#include "plot/tactile/tactile_sheet.h"

namespace plot::tactile {

struct Figure {
    std::vector<std::vector<SheetPoint>> curves;
    bool closed = false;
    double uMin = 0.0, uMax = 0.0, vMin = 0.0, vMax = 0.0;
    std::string uName = "x";
    std::string vName = "z";
    // A parabola's width at its top, a hyperbola's between its vertices;
    // -1 for the rest.
    double opening = -1.0;
    double shownTo = 1.0;  // a parabola's last z
    // A hyperbola whose branches stop short of the usual reach: the |y|
    // they stop at, in the plot's units; 0 for the usual reach.
    double cutAtY = 0.0;
    double a = 0.0, p = 0.0;  // a parabola's half-width parameter and height
};

// A figure's extent, in units of the largest parameter; what is smaller
// than any paper shows counts as nothing.
constexpr double kNoExtent = 1e-9;
double figureWidth(const Figure& f);
double figureHeight(const Figure& f);

// z = p u^2 / (2 a^2) for |u| up to a sqrt 2, with u = t a sqrt 2: the
// plot's z from 0 to 1, or to `shownTo` for a parabola too narrow to read
// at the page's height.
Figure parabola(double a, double p, std::string uName, double shownTo = 1.0);
Figure topEllipse(double q, double m);
// (x/q)^2 - (y/m)^2 = 2: vertices at x = +-q sqrt 2, each branch to |x| of
// kHyperbolaReach times that, where |y| = m sqrt(2 (reach^2 - 1)).
// `shown` narrows |y| below that, for a page too short to hold the whole
// range at a readable scale.
Figure topHyperbola(double q, double m, double shown = 1.0);

}  // namespace plot::tactile
