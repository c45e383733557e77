#include "pixel_canvas.h"

#include <algorithm>
#include <cmath>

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
    const double ax = x1 * xFactor_, ay = y1 * yFactor_;
    const double bx = x2 * xFactor_, by = y2 * yFactor_;
    const double width = penWidth_ * ratio_;
    if (width <= 1.0) {
        thinLine(ax, ay, bx, by, canvasWord(colour));
    } else {
        wideLine(ax, ay, bx, by, width / 2.0, canvasWord(colour));
    }
}

void PixelCanvas::plot(int x, int y, std::uint32_t word) {
    if (x >= 0 && x < deviceWidth_ && y >= 0 && y < deviceHeight_) {
        pixels_[static_cast<std::size_t>(y) * bufferWidth_ + x] = word;
    }
}

void PixelCanvas::thinLine(double ax, double ay, double bx, double by, std::uint32_t word) {
    // One pixel per step along the longer axis: the pixel that holds the
    // point, so that a line on a pixel boundary takes the row or column
    // right of it and below it.
    const double dx = bx - ax, dy = by - ay;
    const double steps = std::ceil(std::max(std::abs(dx), std::abs(dy)));
    if (!(steps < 1.0e6)) {
        return;
    }
    const int n = static_cast<int>(steps);
    for (int i = 0; i <= n; ++i) {
        const double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
        plot(static_cast<int>(std::floor(ax + t * dx)), static_cast<int>(std::floor(ay + t * dy)),
             word);
    }
}

void PixelCanvas::wideLine(double ax, double ay, double bx, double by, double half,
                           std::uint32_t word) {
    // The stroke with round ends: every pixel whose centre lies within half
    // the pen's width of the segment.
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const int left = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - half)));
    const int right =
        std::min(deviceWidth_ - 1, static_cast<int>(std::ceil(std::max(ax, bx) + half)));
    const int top = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - half)));
    const int bottom =
        std::min(deviceHeight_ - 1, static_cast<int>(std::ceil(std::max(ay, by) + half)));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double px = x + 0.5 - ax, py = y + 0.5 - ay;
            const double along =
                length2 > 0.0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
            const double ex = px - along * dx, ey = py - along * dy;
            if (ex * ex + ey * ey < half * half) {
                plot(x, y, word);
            }
        }
    }
}

void PixelCanvas::clear() {
    std::fill(pixels_.begin(), pixels_.end(), canvasWord(background_));
}

}  // namespace web
