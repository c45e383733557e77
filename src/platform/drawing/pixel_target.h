// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "dot_raster.h"
#include "drawing_target.h"
#include "rgb.h"
#include "user_scale.h"

namespace platform {

// The drawing calls painted into 32-bit pixels at device resolution: the
// user scale spans a client area of logical pixels at a device pixel ratio,
// dots are stamped as discs and lines drawn as the desktop's raster engine
// draws them. The pixels belong to the caller (a QImage's scanlines on the
// desktop, a canvas buffer in the browser) and may reach beyond the client
// area: what lies there is kept, and clear() whitens it too.
class PixelTarget final : public DrawingTarget {
public:
    explicit PixelTarget(Rgb background);

    // Where to paint; a new buffer must hold at least the client area.
    void setPixels(PixelView pixels) { pixels_ = pixels; }
    const PixelView& pixels() const { return pixels_; }

    // The client area in logical pixels (at least 1 x 1) and its device
    // pixels per logical pixel (1 when not positive).
    void setClientArea(int logicalWidth, int logicalHeight, double devicePixelRatio);
    int logicalWidth() const { return logicalWidth_; }
    int logicalHeight() const { return logicalHeight_; }
    double devicePixelRatio() const { return ratio_; }
    // The client area in device pixels: the logical size times the ratio,
    // rounded to the nearest pixel.
    int deviceWidth() const { return devicePixels(logicalWidth_, ratio_); }
    int deviceHeight() const { return devicePixels(logicalHeight_, ratio_); }
    static int devicePixels(int logical, double ratio);

    Rgb background() const { return background_; }

    void setScale(float width, float height) override;
    float scaleWidth() const override { return scale_.width(); }
    float scaleHeight() const override { return scale_.height(); }
    void setPenWidth(int pixels) override;
    int penWidth() const { return penWidth_; }
    void setPoint(float x, float y, Rgb colour) override {
        stamp_->paint(pixels_, x * xFactor_, y * yFactor_, colour.argb());
    }
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void clear() override;

private:
    void updateMapping();

    Rgb background_;
    PixelView pixels_;
    int logicalWidth_ = 1;
    int logicalHeight_ = 1;
    double ratio_ = 1.0;
    UserScale scale_;
    int penWidth_ = 1;
    std::optional<DotStamp> stamp_;
    // The stamp before the last change of diameter: a plot switches between
    // pen 2 and pen 4 thousands of times, and a swap costs no allocation.
    std::optional<DotStamp> spareStamp_;
    double xFactor_ = 1.0;  // device pixels per user unit
    double yFactor_ = 1.0;
};

}  // namespace platform
