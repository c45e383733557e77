// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_target.h"

#include <algorithm>
#include <cmath>

#include "line_raster.h"

namespace platform {

PixelTarget::PixelTarget(Rgb background) : background_(background) {
    setPenWidth(1);
}

int PixelTarget::devicePixels(int logical, double ratio) {
    return std::max(1, static_cast<int>(std::lround(logical * ratio)));
}

void PixelTarget::setClientArea(int logicalWidth, int logicalHeight, double devicePixelRatio) {
    logicalWidth_ = std::max(1, logicalWidth);
    logicalHeight_ = std::max(1, logicalHeight);
    const double ratio = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
    if (ratio != ratio_) {
        ratio_ = ratio;
        setPenWidth(penWidth_);  // the same logical size in more or fewer device pixels
    }
    updateMapping();
}

void PixelTarget::updateMapping() {
    xFactor_ = scale_.xFactor(deviceWidth());
    yFactor_ = scale_.yFactor(deviceHeight());
}

void PixelTarget::setScale(float width, float height) {
    scale_ = UserScale(width, height);
    updateMapping();
}

void PixelTarget::setPenWidth(int pixels) {
    penWidth_ = std::max(1, pixels);
    const int diameter = std::max(1, static_cast<int>(std::lround(penWidth_ * ratio_)));
    if (!stamp_ || stamp_->diameter() != diameter) {
        std::swap(stamp_, spareStamp_);
        if (!stamp_ || stamp_->diameter() != diameter) {
            stamp_.emplace(diameter);
        }
    }
}

void PixelTarget::line(float x1, float y1, float x2, float y2, Rgb colour) {
    // In logical pixels, as the line raster takes them.
    const double fx = xFactor_ / ratio_;
    const double fy = yFactor_ / ratio_;
    paintLine(pixels_, x1 * fx, y1 * fy, x2 * fx, y2 * fy, penWidth_, ratio_, colour.argb());
}

void PixelTarget::clear() {
    const std::uint32_t paper = background_.argb();
    for (int y = 0; y < pixels_.height; ++y) {
        std::uint32_t* row = pixels_.bits + y * pixels_.stride;
        std::fill(row, row + pixels_.width, paper);
    }
}

}  // namespace platform
