// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <optional>

#include "platform/drawing/dot_raster.h"
#include "platform/drawing/drawing_target.h"
#include "platform/drawing/user_scale.h"

namespace platform {

// A window's drawing, kept as pixels at device resolution. What is drawn
// stays until clear(): the window repaints from here when it is uncovered,
// restored or resized, and never recomputes a picture.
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
    QSize clientArea() const { return client_; }
    // The same area in device pixels: what the user scale spans on screen.
    QSize deviceClientArea() const;
    double devicePixelRatio() const { return ratio_; }

    // The pixels, with devicePixelRatio() set: draw it at logical (0, 0).
    const QImage& image() const { return image_; }

    // Called the first time the picture changes after markPainted(), so that
    // the window schedules one repaint for a whole batch of dots.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    void markPainted() { dirty_ = false; }

    void setScale(float width, float height) override;
    float scaleWidth() const override { return scale_.width(); }
    float scaleHeight() const override { return scale_.height(); }
    void setPenWidth(int pixels) override;
    void setPoint(float x, float y, Rgb colour) override {
        changed();
        stamp_->paint(view_, x * xFactor_, y * yFactor_, colour.argb());
    }
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void clear() override;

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
    void updateMapping();

    Rgb background_;
    QImage image_;
    PixelView view_;
    QSize client_{1, 1};
    double ratio_ = 1.0;
    UserScale scale_;
    int penWidth_ = 1;
    std::optional<DotStamp> stamp_;
    // The stamp before the last change of diameter: a plot switches between
    // pen 2 and pen 4 thousands of times, and a swap costs no allocation.
    std::optional<DotStamp> spareStamp_;
    double xFactor_ = 1.0;  // device pixels per user unit
    double yFactor_ = 1.0;
    bool dirty_ = false;
    std::function<void()> listener_;
};

}  // namespace platform
