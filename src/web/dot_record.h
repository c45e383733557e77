// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/drawing/drawing_target.h"
#include "plot/core/surface_plot.h"

namespace web {

// Collects a plot's dots as 9 bytes each, in drawing order: x and y as
// handed to the drawing surface (little-endian singles), then 1 for a
// section dot (the wide pen) and 0 for an ordinary one. Two builds that
// give the same bytes draw the same picture.
class DotRecord final : public platform::DrawingTarget {
public:
    std::vector<std::uint8_t> bytes;

    void setScale(float width, float height) override {
        width_ = width;
        height_ = height;
    }
    float scaleWidth() const override { return width_; }
    float scaleHeight() const override { return height_; }
    void setPenWidth(int pixels) override { penWidth_ = pixels; }
    void setPoint(float x, float y, platform::Rgb) override {
        put(x);
        put(y);
        bytes.push_back(penWidth_ == plot::SurfacePlot::kHighlightPenWidth ? 1 : 0);
    }
    void line(float, float, float, float, platform::Rgb) override {}
    void clear() override { bytes.clear(); }

private:
    void put(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    float width_ = 1.0f;
    float height_ = 1.0f;
    int penWidth_ = 1;
};

// One activation of the plot window, colour number 0 before it.
inline std::vector<std::uint8_t> plotDotBytes(const plot::PlotCells& cells, int Codip,
                                              double Incr) {
    DotRecord record;
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    plot.activate(cells, Incr, Codip, Miocolor, record);
    return std::move(record.bytes);
}

}  // namespace web
