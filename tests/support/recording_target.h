// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/drawing/drawing_target.h"

// Keeps every drawing call in order, so a test sees exactly what a window
// asked to draw. Scale values read back as the singles they were set to.
class RecordingTarget final : public platform::DrawingTarget {
public:
    struct Point {
        float x, y;
        platform::Rgb colour;
        int penWidth;
    };
    struct Line {
        float x1, y1, x2, y2;
        platform::Rgb colour;
        int penWidth;
    };

    void setScale(float width, float height) override {
        width_ = width;
        height_ = height;
    }
    float scaleWidth() const override { return width_; }
    float scaleHeight() const override { return height_; }
    void setPenWidth(int pixels) override { pen_ = pixels; }
    void setPoint(float x, float y, platform::Rgb colour) override {
        points.push_back({x, y, colour, pen_});
    }
    void line(float x1, float y1, float x2, float y2, platform::Rgb colour) override {
        lines.push_back({x1, y1, x2, y2, colour, pen_});
    }
    void clear() override {
        ++clears;
        points.clear();
        lines.clear();
    }

    std::vector<Point> points;
    std::vector<Line> lines;
    int clears = 0;

private:
    float width_ = 1, height_ = 1;
    int pen_ = 1;
};
