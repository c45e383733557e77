// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>

#include "platform/drawing/drawing_target.h"
#include "plot/core/surface_plot.h"

namespace plot {

// Passes a plot's drawing on to `Inner` and notes which kinds of dot land
// inside the window: a dot whose centre lies within the user scale. Dots
// past the right edge (the clip band reaches 20 units beyond it) and plots
// clipped whole leave nothing to see. Section dots are the ones set with the
// wide pen; their colour alone would not tell them from ordinary dots in
// palette red.
template <std::derived_from<platform::DrawingTarget> Inner>
class DotsInWindow final : public platform::DrawingTarget {
public:
    explicit DotsInWindow(Inner& inner)
        : inner_(inner), width_(inner.scaleWidth()), height_(inner.scaleHeight()) {}

    bool ordinaryDotsShown() const { return ordinary_; }
    bool sectionDotsShown() const { return sections_; }

    void setScale(float width, float height) override {
        inner_.setScale(width, height);
        width_ = inner_.scaleWidth();
        height_ = inner_.scaleHeight();
    }
    float scaleWidth() const override { return inner_.scaleWidth(); }
    float scaleHeight() const override { return inner_.scaleHeight(); }
    void setPenWidth(int pixels) override {
        inner_.setPenWidth(pixels);
        sectionPen_ = pixels == SurfacePlot::kHighlightPenWidth;
    }
    void setPoint(float x, float y, platform::Rgb colour) override {
        inner_.setPoint(x, y, colour);
        if (x >= 0 && x <= width_ && y >= 0 && y <= height_) {
            (sectionPen_ ? sections_ : ordinary_) = true;
        }
    }
    void line(float x1, float y1, float x2, float y2, platform::Rgb colour) override {
        inner_.line(x1, y1, x2, y2, colour);
    }
    void clear() override { inner_.clear(); }

private:
    Inner& inner_;
    float width_;  // the scale as the inner target reads it back
    float height_;
    bool sectionPen_ = false;
    bool ordinary_ = false;
    bool sections_ = false;
};

}  // namespace plot
