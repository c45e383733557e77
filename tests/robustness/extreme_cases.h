// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <limits>
#include <vector>

// Parameters at the edges of what a double holds, and viewing angles far
// outside one turn: the plot must still finish, draw only finite dots inside
// its image, and leave the program as usable as before.
struct ExtremeCase {
    // Becomes part of the test row's name, so it should stay unique and say which value is
    // extreme.
    const char* name;
    // The rows fill these by position, in the same order as the plot's cells.
    double q, m, p, alfa, beta;
};

// Each row runs four times, for two figures and two increments, so a new one adds four plots.
inline std::vector<ExtremeCase> extremeCases() {
    constexpr double kMax = std::numeric_limits<double>::max();
    // The rows vary the ordinary plot 20, 10, 30, 45, 45. The magnitudes sit on both sides of what
    // squaring survives: 1e154 squared is 1e308, which still fits under the largest double of
    // about 1.8e308, though twice that does not. 1e300 squared overflows to infinity, and 1e-300
    // squared underflows to 0.
    return {
        {"q 0", 0, 10, 30, 45, 45},
        {"m 0", 20, 0, 30, 45, 45},
        {"p 0", 20, 10, 0, 45, 45},
        {"q m 0", 0, 0, 30, 45, 45},
        {"q 1e-300", 1e-300, 10, 30, 45, 45},
        {"q -1e-300", -1e-300, 10, 30, 45, 45},
        {"m 1e-300", 20, 1e-300, 30, 45, 45},
        {"m -1e-300", 20, -1e-300, 30, 45, 45},
        {"p 1e-300", 20, 10, 1e-300, 45, 45},
        {"p -1e-300", 20, 10, -1e-300, 45, 45},
        {"q 1e154", 1e154, 10, 30, 45, 45},
        {"q -1e154", -1e154, 10, 30, 45, 45},
        {"m 1e154", 20, 1e154, 30, 45, 45},
        {"m -1e154", 20, -1e154, 30, 45, 45},
        {"p 1e154", 20, 10, 1e154, 45, 45},
        {"p -1e154", 20, 10, -1e154, 45, 45},
        {"q m 1e154", 1e154, 1e154, 30, 45, 45},
        {"q 1e300", 1e300, 10, 30, 45, 45},
        {"q -1e300", -1e300, 10, 30, 45, 45},
        {"m 1e300", 20, 1e300, 30, 45, 45},
        {"m -1e300", 20, -1e300, 30, 45, 45},
        {"p 1e300", 20, 10, 1e300, 45, 45},
        {"p -1e300", 20, 10, -1e300, 45, 45},
        {"q 1e300 m 1e-300", 1e300, 1e-300, 30, 45, 45},
        {"q largest", kMax, 10, 30, 45, 45},
        {"m largest", 20, kMax, 30, 45, 45},
        {"p largest", 20, 10, kMax, 45, 45},
        {"p -largest", 20, 10, -kMax, 45, 45},
        {"all largest", kMax, kMax, kMax, 45, 45},
        {"q = m", 20, 20, 30, 45, 45},
        {"angles 0", 20, 10, 30, 0, 0},
        {"angles 90", 20, 10, 30, 90, 90},
        {"alfa 90", 20, 10, 30, 90, 45},
        {"angles 180", 20, 10, 30, 180, 180},
        {"angles -45", 20, 10, 30, -45, -45},
        {"alfa 1e6", 20, 10, 30, 1e6, 45},
        {"beta 1e6", 20, 10, 30, 45, 1e6},
        {"angles 1e300", 20, 10, 30, 1e300, 1e300},
        {"angles largest", 20, 10, 30, kMax, -kMax},
    };
}
