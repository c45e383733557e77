// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "drawing_target.h"
#include "rgb.h"

namespace platform {

// The part of a window a drawing spans: its client area in logical pixels and
// the device pixels per logical pixel of its screen.
struct DrawingArea {
    int width = 1;
    int height = 1;
    double devicePixelRatio = 1.0;
    friend bool operator==(const DrawingArea&, const DrawingArea&) = default;
};

// One mark of a picture, in logical pixels of the window's client area: a
// filled disc (a dot) or a line with round ends.
struct PictureMark {
    enum class Kind { Dot, Line };
    Kind kind = Kind::Dot;
    double x1 = 0.0, y1 = 0.0;  // a dot's centre, or where a line starts
    double x2 = 0.0, y2 = 0.0;  // where a line ends
    double width = 1.0;         // a dot's diameter, a line's width
    Rgb colour;
};

// A window's drawing as marks in drawing order, later marks over earlier
// ones: the same picture as the window's pixels, at any resolution.
struct Picture {
    DrawingArea area;  // the frame the marks are placed in
    // How much of the frame the window shows, in device pixels; 0 for all of
    // it. A platform window an odd number of device pixels across at ratio 2
    // shows half a logical pixel less than the frame Qt rounds it up to.
    int shownDeviceWidth = 0;
    int shownDeviceHeight = 0;
    std::vector<PictureMark> marks;
};

// Collects what a window would draw into its image as the marks of a
// Picture: the same user scale, the same pen sizes in device pixels and each
// dot centred where the image centres the disc it stamps for it.
class PictureTarget final : public DrawingTarget {
public:
    PictureTarget(Picture& picture, DrawingArea drawnIn);

    void setScale(float width, float height) override;
    float scaleWidth() const override { return scaleWidth_; }
    float scaleHeight() const override { return scaleHeight_; }
    void setPenWidth(int pixels) override;
    void setPoint(float x, float y, Rgb colour) override;
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void clear() override { picture_.marks.clear(); }

private:
    Picture& picture_;
    DrawingArea area_;
    float scaleWidth_ = 1.0f;
    float scaleHeight_ = 1.0f;
    int penWidth_ = 1;
    int deviceDiameter_ = 1;
    double xFactor_ = 1.0;  // device pixels per user unit
    double yFactor_ = 1.0;
};

// Leaves out every dot that a later dot covers to within `tolerance` logical
// pixels: the later one is painted over it anyway, whatever lies between, so
// the picture stays the same but for slivers narrower than the tolerance.
// Lines are always kept. Returns how many dots were left out.
std::size_t dropHiddenDots(Picture& picture, double tolerance);

}  // namespace platform
