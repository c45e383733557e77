// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "dot_raster.h"
#include "drawing_target.h"
#include "rgb.h"
#include "user_scale.h"

namespace platform {

// How a pixel's four bytes lie in memory.
enum class PixelOrder {
    Argb32,    // one native 0xAARRGGBB word: a 32-bit QImage
    Rgba8888,  // red, green, blue, alpha bytes: a canvas's ImageData
};

// Device pixels x, y, width, height; empty when width or height is 0.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

// The drawing calls painted into 32-bit pixels at device resolution: the
// user scale spans a client area of logical pixels at a device pixel ratio,
// dots are stamped as discs and lines drawn as the desktop's raster engine
// draws them. The pixels belong to the caller (a QImage's scanlines on the
// desktop, a canvas buffer in the browser) and may reach beyond the client
// area: what lies there is kept, and clear() whitens it too.
class PixelTarget final : public DrawingTarget {
public:
    explicit PixelTarget(Rgb background, PixelOrder order = PixelOrder::Argb32);

    // Where to paint; a new buffer must hold at least the client area.
    void setPixels(PixelView pixels);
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
    // A colour as this target's pixels hold it.
    std::uint32_t word(Rgb colour) const {
        return order_ == PixelOrder::Argb32 ? colour.argb() : colour.rgbaBytes();
    }

    // The device pixels painted since the last call, clipped to the client
    // area (empty when none): a window then copies only those to the screen.
    PixelRect takeChanged();
    // Everything counts as painted, for instance after the pixels were
    // replaced from outside.
    void changedAll();

    void setScale(float width, float height) override;
    float scaleWidth() const override { return scale_.width(); }
    float scaleHeight() const override { return scale_.height(); }
    void setPenWidth(int pixels) override;
    int penWidth() const { return penWidth_; }
    // Inline: a plot sets some fifty thousand of them.
    void setPoint(float x, float y, Rgb colour) override {
        const double px = x * xFactor_, py = y * yFactor_;
        // No branch for the changed area: it starts as +inf..-inf, and a NaN
        // position leaves it as it was.
        dotsLeft_ = std::min(dotsLeft_, px);
        dotsTop_ = std::min(dotsTop_, py);
        dotsRight_ = std::max(dotsRight_, px);
        dotsBottom_ = std::max(dotsBottom_, py);
        stamp_->paint(pixels_, px, py, word(colour));
    }
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void clear() override;

private:
    void updateMapping();
    void changed(double left, double top, double right, double bottom);

    Rgb background_;
    PixelOrder order_;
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
    // What was painted since takeChanged(), in device pixels: the lines'
    // reach and the dots' positions, the widest stamp reaching round them.
    // Empty while left > right.
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    double changedLeft_ = kNone, changedTop_ = kNone, changedRight_ = -kNone,
           changedBottom_ = -kNone;
    double dotsLeft_ = kNone, dotsTop_ = kNone, dotsRight_ = -kNone, dotsBottom_ = -kNone;
    int widestStamp_ = 1;  // device pixels, since takeChanged()
};

}  // namespace platform
