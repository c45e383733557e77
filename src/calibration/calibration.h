// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/drawing/drawing_target.h"

namespace calibration {

// The degrees-to-radians factor both drawing windows use: the single
// 3.1415927 over 180, rounded to single (a little below pi / 180).
inline constexpr float degreesToRadians() {
    return 3.1415927f / 180.0f;
}

// The calibration figure: two axes and a circle drawn in a user scale whose
// height is Incr times its width. The figure is round on screen exactly when
// Incr equals the client area's height / width in pixels; the user moves the
// scroll bar until it is.
//
// Variables and procedures keep the names the course uses for them.
class Calibration {
public:
    // 146367.36 user units across; the circle's radius in the same units.
    static constexpr float kScaleWidth = 146367.36f;
    static constexpr double kRadius = 36367.36328125;
    // The figure's dots, palette colour 4 (dark red).
    static constexpr int kCircleColour = 4;
    // Incr after every activation, below what any position of the bar gives:
    // "OK - continua" waits until the bar is moved.
    static constexpr double kActivationIncr = 0.51;
    // The scroll bar's positions, each kIncrStep more than the one before:
    // 0,53 at the first, 1,11 at the last.
    static constexpr int kFirstScrollValue = 1;
    static constexpr int kLastScrollValue = 30;
    static constexpr double kIncrStep = 0.02;

    float P1 = degreesToRadians();  // degrees to radians, in single precision
    double Incr = kActivationIncr;  // height / width of the user scale
    float CX = 0.0f;                // centre of the figure, user units
    float CY = 0.0f;
    double XR = 0.0;  // offsets of the current circle point from the centre
    double YR = 0.0;

    // The activation work of the window (but for showing Incr): back to 0.51
    // and draw the figure over what is there.
    void activate(platform::DrawingTarget& target);

    // The scroll bar moved to `value` (kFirstScrollValue to kLastScrollValue): clears first when
    // the new ratio is smaller than the current one, then redraws.
    void scrollChanged(int value, platform::DrawingTarget& target);

    // Whether "OK - continua" may go on: the bar was moved since the last
    // activation.
    bool accepted() const { return Incr > 0.52; }

    static double incrForScrollValue(int value) { return value * kIncrStep + kActivationIncr; }

    void COORDINATE(platform::DrawingTarget& target);
    void TRACCIA(platform::DrawingTarget& target);
};

}  // namespace calibration
