#include "pixel_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing/line_raster.h"

namespace web {

namespace {
int deviceLength(int logical, double ratio) {
    return std::max(1, static_cast<int>(std::lround(logical * ratio)));
}
}  // namespace

PixelCanvas::PixelCanvas(platform::Rgb background) : background_(background) {
    grow(1, 1);
    setPenWidth(1);
}

void PixelCanvas::setClientArea(int logicalWidth, int logicalHeight, double devicePixelRatio) {
    if (!(devicePixelRatio > 0.0)) {
        devicePixelRatio = 1.0;
    }
    if (devicePixelRatio != ratio_) {
        // Another density: the old pixels no longer sit where the user scale
        // puts them. The desktop resamples them; here the page starts afresh.
        pixels_.assign(pixels_.size(), canvasWord(background_));
        ratio_ = devicePixelRatio;
        setPenWidth(penWidth_);
    }
    deviceWidth_ = deviceLength(std::max(1, logicalWidth), ratio_);
    deviceHeight_ = deviceLength(std::max(1, logicalHeight), ratio_);
    grow(deviceWidth_, deviceHeight_);
    updateMapping();
}

void PixelCanvas::grow(int width, int height) {
    if (width <= bufferWidth_ && height <= bufferHeight_) {
        return;
    }
    const int newWidth = std::max(width, bufferWidth_);
    const int newHeight = std::max(height, bufferHeight_);
    std::vector<std::uint32_t> grown(static_cast<std::size_t>(newWidth) * newHeight,
                                     canvasWord(background_));
    for (int y = 0; y < bufferHeight_; ++y) {
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * bufferWidth_, bufferWidth_,
                    grown.begin() + static_cast<std::ptrdiff_t>(y) * newWidth);
    }
    pixels_ = std::move(grown);
    bufferWidth_ = newWidth;
    bufferHeight_ = newHeight;
}

platform::PixelView PixelCanvas::view() {
    return {pixels_.data(), bufferWidth_, bufferHeight_, bufferWidth_};
}

std::vector<std::uint8_t> PixelCanvas::clientBytes() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(deviceWidth_) * deviceHeight_ * 4);
    for (int y = 0; y < deviceHeight_; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(pixels_.data() +
                                                                static_cast<std::size_t>(y) * bufferWidth_);
        std::copy_n(row, static_cast<std::size_t>(deviceWidth_) * 4,
                    out.begin() + static_cast<std::ptrdiff_t>(y) * deviceWidth_ * 4);
    }
    return out;
}

void PixelCanvas::updateMapping() {
    xFactor_ = scale_.xFactor(deviceWidth_);
    yFactor_ = scale_.yFactor(deviceHeight_);
}

void PixelCanvas::setScale(float width, float height) {
    scale_ = platform::UserScale(width, height);
    updateMapping();
}

void PixelCanvas::setPenWidth(int pixels) {
    penWidth_ = std::max(1, pixels);
    const int diameter = std::max(1, static_cast<int>(std::lround(penWidth_ * ratio_)));
    if (!stamp_ || stamp_->diameter() != diameter) {
        stamp_.emplace(diameter);
    }
}

void PixelCanvas::setPoint(float x, float y, platform::Rgb colour) {
    stamp_->paint(view(), x * xFactor_, y * yFactor_, canvasWord(colour));
}

void PixelCanvas::line(float x1, float y1, float x2, float y2, platform::Rgb colour) {
    // The line raster takes logical pixels, as the desktop's painter does.
    const double fx = xFactor_ / ratio_;
    const double fy = yFactor_ / ratio_;
    platform::paintLine(view(), x1 * fx, y1 * fy, x2 * fx, y2 * fy, penWidth_, ratio_,
                        canvasWord(colour));
}

void PixelCanvas::clear() {
    std::fill(pixels_.begin(), pixels_.end(), canvasWord(background_));
}

}  // namespace web
