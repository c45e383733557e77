// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_target.h"

#include <algorithm>
#include <cmath>

#include "line_raster.h"

namespace platform {

// Paints dots and lines into the caller's 32-bit pixels and gathers a bounding box of what was
// touched, which takeChanged() hands over and resets. User coordinates reach device pixels through
// two factors, worked out again when the scale or the client area changes. Dots are stamped with a
// disc whose diameter follows pen width and ratio, and whose layout follows the buffer's stride,
// so a new stride has to come in through setPixels().
PixelTarget::PixelTarget(Rgb background, PixelOrder order)
    : background_(background), order_(order) {
    setPenWidth(1);
}

void PixelTarget::setPixels(PixelView pixels) {
    pixels_ = pixels;
    for (std::optional<DotStamp>* stamp : {&stamp_, &spareStamp_}) {
        if (*stamp) {
            (*stamp)->layOutFor(pixels_.stride);
        }
    }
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
        // Needs ratio_ already updated: at pen 2, going from ratio 1 to 1.5 takes the stamp from 2
        // to 3 device pixels.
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
        // The current stamp becomes the spare, and the old spare is rebuilt only if its diameter
        // is wrong too. At ratio 1, pens 2, 4, 2 build two stamps, and the last change merely
        // swaps them back.
        std::swap(stamp_, spareStamp_);
        if (!stamp_ || stamp_->diameter() != diameter) {
            stamp_.emplace(diameter);
        }
        stamp_->layOutFor(pixels_.stride);
    }
    // Only grows here, because dots already set with a wider pen still need its reach in
    // takeChanged().
    widestStamp_ = std::max(widestStamp_, diameter);
}

void PixelTarget::line(float x1, float y1, float x2, float y2, Rgb colour) {
    // In logical pixels, as the line raster takes them.
    const double fx = xFactor_ / ratio_;
    const double fy = yFactor_ / ratio_;
    paintLine(pixels_, x1 * fx, y1 * fy, x2 * fx, y2 * fy, penWidth_, ratio_, word(colour));
    // A round end reaches half the pen past the end, and a pixel more for
    // the rounding of device positions.
    const double reach = penWidth_ * ratio_ + 1;
    changed(std::min(x1 * xFactor_, x2 * xFactor_) - reach,
            std::min(y1 * yFactor_, y2 * yFactor_) - reach,
            std::max(x1 * xFactor_, x2 * xFactor_) + reach,
            std::max(y1 * yFactor_, y2 * yFactor_) + reach);
}

void PixelTarget::changed(double left, double top, double right, double bottom) {
    changedLeft_ = std::min(changedLeft_, left);
    changedTop_ = std::min(changedTop_, top);
    changedRight_ = std::max(changedRight_, right);
    changedBottom_ = std::max(changedBottom_, bottom);
}

void PixelTarget::changedAll() {
    changed(0, 0, pixels_.width, pixels_.height);
}

PixelRect PixelTarget::takeChanged() {
    // A dot reaches at most its stamp's diameter from its position.
    const double reach = widestStamp_;
    // With no dots set, the infinite bounds stay infinite and this merge changes nothing.
    changed(dotsLeft_ - reach, dotsTop_ - reach, dotsRight_ + reach, dotsBottom_ + reach);
    // NaN or far-away positions never reach a pixel: the clamps drop them.
    const auto clamped = [](double value, int limit) {
        return std::clamp(value, 0.0, static_cast<double>(limit));
    };
    // Rounding outwards keeps partly touched pixels: 3.2 to 7.1 becomes 3 to 8, a width of 5.
    const double left = clamped(std::floor(changedLeft_), deviceWidth());
    const double top = clamped(std::floor(changedTop_), deviceHeight());
    const double right = clamped(std::ceil(changedRight_), deviceWidth());
    const double bottom = clamped(std::ceil(changedBottom_), deviceHeight());
    PixelRect rect;
    // A box wholly outside the client area clamps to equal edges and leaves the rectangle empty.
    if (changedLeft_ <= changedRight_ && left < right && top < bottom) {
        rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top)};
    }
    changedLeft_ = dotsLeft_ = kNone;
    changedTop_ = dotsTop_ = kNone;
    changedRight_ = dotsRight_ = -kNone;
    changedBottom_ = dotsBottom_ = -kNone;
    // Restarts at the current diameter, not 1: setPoint() never updates it, so further dots with
    // an unchanged pen rely on this value.
    widestStamp_ = stamp_->diameter();
    return rect;
}

void PixelTarget::clear() {
    changedAll();
    const std::uint32_t paper = word(background_);
    for (int y = 0; y < pixels_.height; ++y) {
        // The stride counts 32-bit pixels, not bytes.
        std::uint32_t* row = pixels_.bits + y * pixels_.stride;
        std::fill(row, row + pixels_.width, paper);
    }
}

}  // namespace platform
