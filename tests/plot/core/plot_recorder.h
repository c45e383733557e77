// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/drawing/drawing_target.h"
#include "plot/core/surface_plot.h"

namespace plot::testing {

// What became of one sample of the 37 x 37 x 37 grid.
enum class Fate { Ordinary, Highlight, DNotPositive, ClippedByM, ClippedByN, NotFinite };

struct RecordedSample {
    int t = 0, b1 = 0, b2 = 0;  // degrees
    Fate fate = Fate::Ordinary;
    // For a dot: where and how it was set.
    float x = 0.0f, y = 0.0f;  // user units, as handed to the surface
    platform::Rgb colour;
    int penWidth = 0;
};

struct RecordedLine {
    float x1, y1, x2, y2;
    platform::Rgb colour;
    int penWidth;
    float scaleWidth, scaleHeight;  // the user scale the line was drawn in
};

// A drawing surface and sample observer in one: every sample of a plot lands
// here in grid order, drawn or skipped, so a test sees the whole plot.
class PlotRecorder final : public platform::DrawingTarget, public plot::SampleObserver {
public:
    static constexpr int kGrid = plot::SurfacePlot::kGridSize;
    static constexpr int kSamples = kGrid * kGrid * kGrid;

    std::vector<RecordedSample> samples;
    std::vector<RecordedLine> lines;
    int clears = 0;
    // Set when an observer report does not name the next sample of the grid.
    bool outOfOrder = false;

    void setScale(float width, float height) override {
        width_ = width;
        height_ = height;
    }
    float scaleWidth() const override { return width_; }
    float scaleHeight() const override { return height_; }
    void setPenWidth(int pixels) override { penWidth_ = pixels; }
    void setPoint(float x, float y, platform::Rgb colour) override {
        RecordedSample dot = nextSample();
        dot.fate =
            penWidth_ == plot::SurfacePlot::kHighlightPenWidth ? Fate::Highlight : Fate::Ordinary;
        dot.x = x;
        dot.y = y;
        dot.colour = colour;
        dot.penWidth = penWidth_;
        samples.push_back(dot);
    }
    void line(float x1, float y1, float x2, float y2, platform::Rgb colour) override {
        lines.push_back({x1, y1, x2, y2, colour, penWidth_, width_, height_});
    }
    void clear() override { ++clears; }

    void skipped(std::int16_t t, std::int16_t b1, std::int16_t b2,
                 plot::SkipReason reason) override {
        RecordedSample sample = nextSample();
        outOfOrder = outOfOrder || sample.t != t || sample.b1 != b1 || sample.b2 != b2;
        sample.fate = fateOf(reason);
        samples.push_back(sample);
    }

    std::vector<RecordedSample> dots() const {
        std::vector<RecordedSample> drawn;
        for (const RecordedSample& s : samples) {
            if (s.fate == Fate::Ordinary || s.fate == Fate::Highlight) {
                drawn.push_back(s);
            }
        }
        return drawn;
    }

    int count(Fate fate) const {
        int n = 0;
        for (const RecordedSample& s : samples) {
            n += s.fate == fate ? 1 : 0;
        }
        return n;
    }

    const RecordedSample& at(int t, int b1, int b2) const {
        const int step = plot::SurfacePlot::kStepDegrees;
        return samples.at(
            static_cast<std::size_t>(((t / step) * kGrid + b1 / step) * kGrid + b2 / step));
    }

    // SHA-256 over 9 bytes per dot: x and y as little-endian singles, then 1
    // for a highlight and 0 for an ordinary dot.
    QByteArray dotDigest() const {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const RecordedSample& dot : dots()) {
            char bytes[9];
            putSingle(bytes, dot.x);
            putSingle(bytes + 4, dot.y);
            bytes[8] = dot.fate == Fate::Highlight ? 1 : 0;
            hash.addData(QByteArrayView(bytes, sizeof bytes));
        }
        return hash.result().toHex();
    }

private:
    // The grid position of the sample that comes next in drawing order.
    RecordedSample nextSample() const {
        const int index = static_cast<int>(samples.size());
        const int step = plot::SurfacePlot::kStepDegrees;
        RecordedSample sample;
        sample.t = index / (kGrid * kGrid) * step;
        sample.b1 = index / kGrid % kGrid * step;
        sample.b2 = index % kGrid * step;
        return sample;
    }

    static Fate fateOf(plot::SkipReason reason) {
        switch (reason) {
            case plot::SkipReason::DNotPositive:
                return Fate::DNotPositive;
            case plot::SkipReason::ClippedByM:
                return Fate::ClippedByM;
            case plot::SkipReason::ClippedByN:
                return Fate::ClippedByN;
            case plot::SkipReason::NotFinite:
                break;
        }
        return Fate::NotFinite;
    }

    static void putSingle(char* out, float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            out[i] = static_cast<char>((bits >> (8 * i)) & 0xffu);
        }
    }

    float width_ = 1.0f;
    float height_ = 1.0f;
    int penWidth_ = 1;
};

}  // namespace plot::testing
