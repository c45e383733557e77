#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/drawing/dot_raster.h"
#include "platform/drawing/drawing_target.h"
#include "platform/drawing/rgb.h"
#include "platform/drawing/user_scale.h"

namespace web {

// An opaque colour as four canvas bytes read as one little-endian word.
constexpr std::uint32_t canvasWord(platform::Rgb colour) {
    return 0xff000000u | (std::uint32_t{colour.blue} << 16) | (std::uint32_t{colour.green} << 8) |
           colour.red;
}

// A window's drawing as the browser shows it: device pixels in the byte
// order of a canvas's ImageData (red, green, blue, alpha), kept until
// clear(). The mapping from user units to device pixels, the dot discs and
// the device size (logical size x ratio, rounded) are the desktop window's.
//
// Like the desktop's image the buffer only grows: a smaller client area
// keeps the pixels beyond it for when the area grows again.
class PixelCanvas final : public platform::DrawingTarget {
public:
    explicit PixelCanvas(platform::Rgb background);

    // The client area in CSS pixels and the device pixels per CSS pixel.
    void setClientArea(int logicalWidth, int logicalHeight, double devicePixelRatio);
    int deviceWidth() const { return deviceWidth_; }
    int deviceHeight() const { return deviceHeight_; }
    double devicePixelRatio() const { return ratio_; }

    // The whole buffer, stride() pixels a row, 4 bytes a pixel.
    const std::uint8_t* bytes() const {
        return reinterpret_cast<const std::uint8_t*>(pixels_.data());
    }
    int stride() const { return bufferWidth_; }
    int rows() const { return bufferHeight_; }

    // The device pixels changed since the last call, clipped to the client
    // area: x, y, width, height (all 0 when nothing changed). A canvas then
    // copies only those.
    struct Rect {
        int x, y, width, height;
    };
    Rect takeChanged();
    // The device pixels of the client area, row after row (a copy).
    std::vector<std::uint8_t> clientBytes() const;

    void setScale(float width, float height) override;
    float scaleWidth() const override { return scale_.width(); }
    float scaleHeight() const override { return scale_.height(); }
    void setPenWidth(int pixels) override;
    // Inline: a plot sets some fifty thousand of them.
    void setPoint(float x, float y, platform::Rgb colour) override {
        const double px = x * xFactor_, py = y * yFactor_;
        // No branch for the first change: an empty rectangle is +inf..-inf,
        // and a NaN position leaves the bounds as they were.
        changedLeft_ = std::min(changedLeft_, px - stampReach_);
        changedTop_ = std::min(changedTop_, py - stampReach_);
        changedRight_ = std::max(changedRight_, px + stampReach_);
        changedBottom_ = std::max(changedBottom_, py + stampReach_);
        stamp_->paint(view(), px, py, canvasWord(colour));
    }
    void line(float x1, float y1, float x2, float y2, platform::Rgb colour) override;
    void clear() override;

private:
    void grow(int width, int height);
    platform::PixelView view() {
        return {pixels_.data(), bufferWidth_, bufferHeight_, bufferWidth_};
    }
    void updateMapping();
    void changed(double left, double top, double right, double bottom);
    void changedAll() { changed(0, 0, bufferWidth_, bufferHeight_); }

    platform::Rgb background_;
    std::vector<std::uint32_t> pixels_;
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
    int deviceWidth_ = 1;
    int deviceHeight_ = 1;
    double ratio_ = 1.0;
    platform::UserScale scale_;
    int penWidth_ = 1;
    std::optional<platform::DotStamp> stamp_;
    // The stamp before the last change of diameter: a plot switches between
    // pen 2 and pen 4 thousands of times, and a swap costs no allocation.
    std::optional<platform::DotStamp> spareStamp_;
    double stampReach_ = 1.0;  // device pixels a dot may reach from its position
    double xFactor_ = 1.0;     // device pixels per user unit
    double yFactor_ = 1.0;
    // What changed since takeChanged(), in device pixels; empty when left > right.
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    double changedLeft_ = kNone, changedTop_ = kNone, changedRight_ = -kNone,
           changedBottom_ = -kNone;
};

}  // namespace web
