// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing/drawing_target.h"
#include "platform/drawing/pixel_target.h"
#include "platform/drawing/rgb.h"

namespace web {

// A window's drawing as the browser shows it: the desktop's pixel target
// painting device pixels in the byte order of a canvas's ImageData (red,
// green, blue, alpha) into a buffer of its own, kept until clear().
//
// Like the desktop's image the buffer only grows: a smaller client area
// keeps the pixels beyond it for when the area grows again.
class PixelCanvas final : public platform::DrawingTarget {
public:
    explicit PixelCanvas(platform::Rgb background);

    // The client area in CSS pixels and the device pixels per CSS pixel.
    void setClientArea(int logicalWidth, int logicalHeight, double devicePixelRatio);
    int deviceWidth() const { return target_.deviceWidth(); }
    int deviceHeight() const { return target_.deviceHeight(); }
    double devicePixelRatio() const { return target_.devicePixelRatio(); }

    // The whole buffer, stride() pixels a row, 4 bytes a pixel.
    const std::uint8_t* bytes() const {
        return reinterpret_cast<const std::uint8_t*>(pixels_.data());
    }
    int stride() const { return bufferWidth_; }
    int rows() const { return bufferHeight_; }

    // The device pixels changed since the last call, clipped to the client
    // area (all 0 when nothing changed). A canvas then copies only those.
    using Rect = platform::PixelRect;
    Rect takeChanged() { return target_.takeChanged(); }
    // The device pixels of the client area, row after row (a copy).
    std::vector<std::uint8_t> clientBytes() const;

    void setScale(float width, float height) override { target_.setScale(width, height); }
    float scaleWidth() const override { return target_.scaleWidth(); }
    float scaleHeight() const override { return target_.scaleHeight(); }
    void setPenWidth(int pixels) override { target_.setPenWidth(pixels); }
    void setPoint(float x, float y, platform::Rgb colour) override {
        target_.setPoint(x, y, colour);
    }
    void line(float x1, float y1, float x2, float y2, platform::Rgb colour) override {
        target_.line(x1, y1, x2, y2, colour);
    }
    void clear() override { target_.clear(); }

private:
    void grow(int width, int height);

    platform::PixelTarget target_;
    std::vector<std::uint32_t> pixels_;
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
};

}  // namespace web
