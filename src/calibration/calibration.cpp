// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration.h"

#include <cmath>

#include "platform/drawing/palette.h"

namespace calibration {

void Calibration::activate(platform::DrawingTarget& target) {
    P1 = degreesToRadians();
    Incr = kActivationIncr;
    COORDINATE(target);
}

void Calibration::scrollChanged(int value, platform::DrawingTarget& target) {
    const double next = incrForScrollValue(value);
    // A smaller ratio draws a taller figure: wipe the flatter ones first. A
    // larger one draws over them, so the user sees the figure settle.
    if (Incr > next) {
        target.clear();
    }
    Incr = next;
    COORDINATE(target);
}

void Calibration::COORDINATE(platform::DrawingTarget& target) {
    target.setPenWidth(1);
    // The width is a single already, so it reads back unchanged.
    target.setScale(kScaleWidth, static_cast<float>(Incr * kScaleWidth));
    const float width = target.scaleWidth();
    const float height = target.scaleHeight();
    CX = width / 2 + 20000;
    CY = height / 2;
    target.line(CX, 0, CX, height, platform::kBlack);
    target.line(0, CY, width, CY, platform::kBlack);
    TRACCIA(target);
}

void Calibration::TRACCIA(platform::DrawingTarget& target) {
    const platform::Rgb colour = platform::paletteColour(kCircleColour);
    // The counter grows by repeated addition of 0.1, so it ends a hair above
    // 360 after 3600 passes and the last point is at about 359.9 degrees.
    for (double i = 0; i <= 360; i += 0.1) {
        XR = std::cos(P1 * i) * kRadius;
        YR = std::sin(P1 * i) * kRadius;
        target.setPenWidth(1);
        target.setPoint(static_cast<float>(CX + XR), static_cast<float>(CY + YR), colour);
    }
}

}  // namespace calibration
