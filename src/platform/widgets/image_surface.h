// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <functional>

#include "platform/drawing/drawing_target.h"
#include "platform/drawing/pixel_target.h"

namespace platform {

// A window's drawing, kept as pixels at device resolution. What is drawn
// stays until clear(): the window repaints from here when it is uncovered,
// restored or resized, and never recomputes a picture. The drawing itself is
// the plain C++ PixelTarget's, into this surface's image.
//
// The image only grows: a smaller client area keeps the pixels beyond it, so
// they come back when the window grows again. Memory is one 32-bit pixel per
// device pixel of the largest client area seen, however many plots are drawn.
class ImageSurface final : public DrawingTarget {
public:
    explicit ImageSurface(Rgb background);
    // The pixel view points into this surface's own image: a copy would
    // paint into the original's pixels.
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    // The area the user scale spans: the window's client area in logical
    // pixels, and the device pixel ratio of its screen. A new ratio keeps the
    // picture (resampled) at the same logical size.
    void setClientArea(QSize logicalSize, double devicePixelRatio);
    QSize clientArea() const { return QSize(target_.logicalWidth(), target_.logicalHeight()); }
    // The same area in device pixels: what the user scale spans on screen.
    QSize deviceClientArea() const { return QSize(target_.deviceWidth(), target_.deviceHeight()); }
    double devicePixelRatio() const { return target_.devicePixelRatio(); }

    // The pixels, with devicePixelRatio() set: draw it at logical (0, 0).
    const QImage& image() const { return image_; }

    // Called the first time the picture changes after markPainted(), so that
    // the window schedules one repaint for a whole batch of dots.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    void markPainted() { dirty_ = false; }

    void setScale(float width, float height) override { target_.setScale(width, height); }
    float scaleWidth() const override { return target_.scaleWidth(); }
    float scaleHeight() const override { return target_.scaleHeight(); }
    void setPenWidth(int pixels) override { target_.setPenWidth(pixels); }
    void setPoint(float x, float y, Rgb colour) override {
        changed();
        target_.setPoint(x, y, colour);
    }
    void line(float x1, float y1, float x2, float y2, Rgb colour) override {
        changed();
        target_.line(x1, y1, x2, y2, colour);
    }
    void clear() override {
        changed();
        target_.clear();
    }

private:
    void changed() {
        if (!dirty_) {
            dirty_ = true;
            if (listener_) {
                listener_();
            }
        }
    }
    void growImage(QSize deviceSize);

    QImage image_;
    PixelTarget target_;
    bool dirty_ = false;
    std::function<void()> listener_;
};

}  // namespace platform
