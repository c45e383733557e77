// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

#include "formula_box.h"

namespace intro {

class FormulaBuilder;

// A typeset formula and the same formula read aloud, for screen readers.
struct Formula {
    BoxPtr box;
    QString spoken;
};

// The six formulas of the introduction page, in page order: the paraboloid's
// equation, its expansion, the same with a point's distance OA from the
// origin, solved for OA², for OA, and the polar form of the elliptic and
// hyperbolic sections.
std::array<Formula, 6> introductionFormulas(const FormulaBuilder& f);

}  // namespace intro
