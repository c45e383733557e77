// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rgb.h"

namespace platform {

// The drawing calls a window makes, in its user units (see UserScale).
// Positions are single precision: that is the precision the drawing code
// hands them over in, and the rounding is part of the picture.
class DrawingTarget {
public:
    virtual ~DrawingTarget() = default;

    // width x height user units across the client area, origin top-left,
    // y growing downwards.
    virtual void setScale(float width, float height) = 0;
    virtual float scaleWidth() const = 0;
    virtual float scaleHeight() const = 0;

    // Pen width in logical pixels (1, 2 or 4 in this program).
    virtual void setPenWidth(int pixels) = 0;

    // Pen width 1: one pixel; larger: a filled disc of that diameter centred
    // on the point.
    virtual void setPoint(float x, float y, Rgb colour) = 0;
    virtual void line(float x1, float y1, float x2, float y2, Rgb colour) = 0;

    // Back to the background colour: everything drawn is gone.
    virtual void clear() = 0;
};

}  // namespace platform
