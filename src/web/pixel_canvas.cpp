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
        changedAll();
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
    changedAll();
}

std::vector<std::uint8_t> PixelCanvas::clientBytes() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(deviceWidth_) * deviceHeight_ * 4);
    for (int y = 0; y < deviceHeight_; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(
            pixels_.data() + static_cast<std::size_t>(y) * bufferWidth_);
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
        std::swap(stamp_, spareStamp_);
        if (!stamp_ || stamp_->diameter() != diameter) {
            stamp_.emplace(diameter);
        }
    }
    stampReach_ = diameter;
}

void PixelCanvas::changed(double left, double top, double right, double bottom) {
    changedLeft_ = std::min(changedLeft_, left);
    changedTop_ = std::min(changedTop_, top);
    changedRight_ = std::max(changedRight_, right);
    changedBottom_ = std::max(changedBottom_, bottom);
}

PixelCanvas::Rect PixelCanvas::takeChanged() {
    Rect rect{0, 0, 0, 0};
    // NaN or far-away positions never reach a pixel: the clamps drop them.
    const double left =
        std::clamp(std::floor(changedLeft_), 0.0, static_cast<double>(deviceWidth_));
    const double top = std::clamp(std::floor(changedTop_), 0.0, static_cast<double>(deviceHeight_));
    const double right =
        std::clamp(std::ceil(changedRight_), 0.0, static_cast<double>(deviceWidth_));
    const double bottom =
        std::clamp(std::ceil(changedBottom_), 0.0, static_cast<double>(deviceHeight_));
    if (changedLeft_ <= changedRight_ && left < right && top < bottom) {
        rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top)};
    }
    changedLeft_ = kNone, changedTop_ = kNone, changedRight_ = -kNone, changedBottom_ = -kNone;
    return rect;
}

void PixelCanvas::line(float x1, float y1, float x2, float y2, platform::Rgb colour) {
    const double reach = penWidth_ * ratio_ + 1;
    changed(std::min(x1 * xFactor_, x2 * xFactor_) - reach,
            std::min(y1 * yFactor_, y2 * yFactor_) - reach,
            std::max(x1 * xFactor_, x2 * xFactor_) + reach,
            std::max(y1 * yFactor_, y2 * yFactor_) + reach);
    // The line raster takes logical pixels, as the desktop's painter does.
    const double fx = xFactor_ / ratio_;
    const double fy = yFactor_ / ratio_;
    platform::paintLine(view(), x1 * fx, y1 * fy, x2 * fx, y2 * fy, penWidth_, ratio_,
                        canvasWord(colour));
}

void PixelCanvas::clear() {
    changedAll();
    std::fill(pixels_.begin(), pixels_.end(), canvasWord(background_));
}

}  // namespace web
