// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration_description.h"

#include <cmath>

namespace calibration {

namespace {
// Half a step of the scroll bar, and a margin for the rounding of Incr
// (value x 0.02 + 0.51 is not exact in binary).
constexpr double kHalfStep = 0.01;
constexpr double kRoundingMargin = 1e-9;
}  // namespace

FigureShape figureShape(double incr, int width, int height) {
    if (width <= 0 || height <= 0) {
        return FigureShape::TallerThanWide;
    }
    const double round = static_cast<double>(height) / width;
    if (std::abs(incr - round) <= kHalfStep + kRoundingMargin) {
        return FigureShape::Circle;
    }
    // A larger Incr gives more user units down the same height: the circle's
    // height in pixels shrinks and the figure grows flat.
    return incr > round ? FigureShape::WiderThanTall : FigureShape::TallerThanWide;
}

std::string figureDescription(const std::string& ratioText, FigureShape shape) {
    switch (shape) {
        case FigureShape::Circle:
            return ratioText + ": la figura è una circonferenza";
        case FigureShape::WiderThanTall:
            return ratioText + ": la figura è più larga che alta";
        case FigureShape::TallerThanWide:
            break;
    }
    return ratioText + ": la figura è più alta che larga";
}

}  // namespace calibration
