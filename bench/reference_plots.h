// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/core/surface_plot.h"

// The seven plots the picture and sheet benchmarks draw: the reference plots,
// then the hyperbola with q < m and with q = m, q = m = 0 and another calibration.
//
// q, m, p, alfa, beta; figure; Incr.
struct Reference {
    plot::PlotCells cells;
    int Codip;
    double Incr;
};
constexpr Reference kReferencePlots[] = {
    {{20, 10, 30, 45, 45}, 1, 0.7},  {{20, 10, 30, 45, 45}, 2, 0.7}, {{20, 10, 30, 30, 60}, 1, 0.7},
    {{10, 20, 30, 45, 45}, 2, 0.7},  {{20, 20, 30, 45, 45}, 2, 0.7}, {{0, 0, 30, 45, 45}, 1, 0.7},
    {{20, 10, 30, 45, 45}, 1, 0.75},
};
