// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Round numbers for the ticks, and numbers as the sheet writes them.

#include <string>

namespace plot::tactile {

// The smallest of 1, 2, 5 times a power of ten not under `least`.
double roundStep(double least);
// The largest of 1, 2, 5 times a power of ten not over `most`.
double roundBelow(double most);
// A number as the parameter window writes it: decimal comma, no exponent
// for ordinary sizes.
std::string numberText(double value);

}  // namespace plot::tactile
