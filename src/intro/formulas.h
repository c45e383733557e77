// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "typesetting/formula.h"

namespace typesetting {
class FormulaBuilder;
}

namespace intro {

// The six formulas of the introduction page, in page order: the paraboloid's
// equation, its expansion, the same with a point's distance OA from the
// origin, solved for OA², for OA, and the polar form of the elliptic and
// hyperbolic sections.
std::array<typesetting::Formula, 6> introductionFormulas(const typesetting::FormulaBuilder& f);

}  // namespace intro
