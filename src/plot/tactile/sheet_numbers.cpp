// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plot::tactile {

// For 0.3 the power is 0.1, and 0.1 and 0.2 fall short, so the step is 0.5; 7 goes up to 10.
double roundStep(double least) {
    // Written as a negation so that NaN is caught along with zero and negatives.
    if (!(least > 0.0) || !std::isfinite(least)) {
        return 1.0;
    }
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        // The tolerance keeps a value a rounding error above 2 from jumping to 5.
        if (mantissa * power >= least * (1 - 1e-12)) {
            return mantissa * power;
        }
    }
    return 10.0 * power;
}

// Tries the largest mantissa first: 7 gives 5, 0.3 gives 0.2. `most` must be positive and finite.
double roundBelow(double most) {
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double mantissa : {5.0, 2.0, 1.0}) {
        if (mantissa * power <= most * (1 + 1e-12)) {
            return mantissa * power;
        }
    }
    return power;
}

std::string numberText(double value) {
    if (std::abs(value) < 1e-300) {
        return "0";
    }
    char buffer[64];
    if (std::abs(value) >= 1e15 || std::abs(value) < 1e-6) {
        std::snprintf(buffer, sizeof buffer, "%.3g", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.10f", value);
        std::string text = buffer;
        // Ten decimals guarantee a point, so the zeros of 100 are not stripped: "100.0000000000"
        // becomes "100.", then "100".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    }
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace plot::tactile
