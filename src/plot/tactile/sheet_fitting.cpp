// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_layout.h"

#include <algorithm>
#include <cmath>

#include "sheet_numbers.h"

namespace plot::tactile {

namespace {
// Each layout is estimated on what surrounded the figures in the last one
// drawn; the best of these rounds is kept.
constexpr int kLayoutRounds = 3;

double heightOfRow(const Layout& layout, int frame) {
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        if (std::find(layout.rows[r].begin(), layout.rows[r].end(), frame) !=
            layout.rows[r].end()) {
            return layout.heights[r];
        }
    }
    return 0.0;
}

// One tick step for every frame, where it leaves each frame's ticks no
// more than kSparsestTicks apart and the frame in its room: one number in
// the key.
void useOneTickStep(const Layout& layout, std::vector<Planned>& frames, double unit,
                    CellCache& cells) {
    double step = 0.0;
    for (const Planned& planned : frames) {
        step = std::max(step, planned.drawn.tickStep);
    }
    for (const Planned& planned : frames) {
        if (step * planned.scale / unit > kSparsestTicks) {
            return;
        }
    }
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        for (const int i : layout.rows[r]) {
            Planned& planned = frames[i];
            if (planned.drawn.tickStep == step) {
                continue;
            }
            Drawn redrawn = drawSection(planned.figure, planned.caption, planned.numbered,
                                        planned.scale, unit, cells, step);
            if (frameWidthOf(redrawn) <= layout.rooms[i] + 1e-9 &&
                frameHeightOf(redrawn) <= layout.heights[r] + 1e-9) {
                planned.drawn = std::move(redrawn);
            }
        }
    }
}

// A parabola whose arms the page's height brings too close together is
// shown to a lower z, a round number, at the scale that keeps them apart.
void narrowParabolas(std::vector<Planned>& frames, const Layout& layout, double unit,
                     CellCache& cells) {
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        Planned& planned = frames[i];
        const Figure& figure = planned.figure;
        if (figureWidth(figure) == 0.0 || figureHeight(figure) == 0.0 ||
            !tooNarrow(figure, planned.scale)) {
            continue;
        }
        const int index = static_cast<int>(i);
        const double room = heightOfRow(layout, index) -
                            (frameHeightOf(planned.drawn) - figureHeight(figure) * planned.scale);
        // Opening 2 k a sqrt 2 s and height k^2 |p| s: with the height the room's,
        // the opening is 2 a sqrt 2 room / (k |p|).
        const double k =
            2 * std::abs(figure.a) * kSqrt2 * room / (kNarrowestOpening * std::abs(figure.p));
        if (!(k > 0.0) || k >= 1.0) {
            continue;
        }
        const double shownTo = roundBelow(k * k);
        planned.figure = parabola(figure.a, figure.p, figure.uName, shownTo);
        drawToFit(planned, layout.rooms[i], heightOfRow(layout, index), unit, cells);
    }
}

// A hyperbola whose vertices the page's height brings too close together
// is shown over less of its branches, at the scale that keeps them apart.
void narrowHyperbola(std::vector<Planned>& frames, const Layout& layout, double unit,
                     CellCache& cells) {
    Planned& top = frames.back();
    if (top.section != Section::Top || top.figure.closed || !(top.figure.opening > 0.0) ||
        !tooNarrow(top.figure, top.scale)) {
        return;
    }
    const int index = static_cast<int>(frames.size() - 1);
    const double readable = kNarrowestOpening / top.figure.opening;
    const double spare = heightOfRow(layout, index) -
                         (frameHeightOf(top.drawn) - figureHeight(top.figure) * top.scale);
    double shown = std::clamp(spare / (figureHeight(top.figure) * readable), 0.1, 1.0);
    const double q = top.figure.opening / (2 * kSqrt2);
    const double m = top.figure.vMax / std::sqrt(2 * (kHyperbolaReach * kHyperbolaReach - 1));
    // Cut short at a round |y|, which the key says.
    const double cutAtY = shown < 1.0 ? roundBelow(shown * top.figure.vMax * unit) : 0.0;
    if (cutAtY > 0.0) {
        shown = cutAtY / (top.figure.vMax * unit);
    }
    top.figure = topHyperbola(q, m, shown);
    top.figure.cutAtY = cutAtY;
    drawToFit(top, layout.rooms[index], heightOfRow(layout, index), unit, cells);
}
}  // namespace

// Draws `planned` as large as fits `width` by `height`. What surrounds a
// figure changes with its scale (the ticks' numbers grow as it shrinks), so
// the scale comes down from the figure alone filling the room until it
// fits, then is narrowed between the last two tries.
void drawToFit(Planned& planned, double width, double height, double unit, CellCache& cells,
               double largest) {
    const double w = figureWidth(planned.figure), h = figureHeight(planned.figure);
    double high = largest;
    if (w > 0.0) {
        high = std::min(high, width / w);
    }
    if (h > 0.0) {
        high = std::min(high, height / h);
    }
    if (!std::isfinite(high)) {
        high = 1.0;  // a point: the scale only sets the ticks
    }
    if (high == largest && largest < std::numeric_limits<double>::infinity()) {
        Drawn drawn =
            drawSection(planned.figure, planned.caption, planned.numbered, high, unit, cells);
        if (frameWidthOf(drawn) <= width + 1e-9 && frameHeightOf(drawn) <= height + 1e-9) {
            planned.scale = high;
            planned.drawn = std::move(drawn);
            return;
        }
    }
    auto overflow = [&](const Drawn& drawn) {
        return std::max(frameWidthOf(drawn) - width, 0.0) +
               std::max(frameHeightOf(drawn) - height, 0.0);
    };
    double scale = high;
    Drawn drawn =
        drawSection(planned.figure, planned.caption, planned.numbered, scale, unit, cells);
    double least = overflow(drawn);
    double bestScale = scale;
    Drawn best = drawn;
    double above = high;
    for (int attempt = 0; attempt < 16 && overflow(drawn) > 1e-9; ++attempt) {
        above = scale;
        // Down to where the figure would fit beside what surrounds it now.
        double next = scale * 0.9;
        if (w > 0.0) {
            next = std::min(next, (width - (frameWidthOf(drawn) - w * scale)) / w);
        }
        if (h > 0.0) {
            next = std::min(next, (height - (frameHeightOf(drawn) - h * scale)) / h);
        }
        // Never far at once: a smaller scale may need longer tick numbers.
        scale = std::clamp(next, scale * 0.7, scale * 0.95);
        drawn = drawSection(planned.figure, planned.caption, planned.numbered, scale, unit, cells);
        if (overflow(drawn) < least) {
            least = overflow(drawn);
            bestScale = scale;
            best = drawn;
        }
    }
    if (least <= 1e-9) {
        double low = bestScale;
        for (int step = 0; step < 5 && above > low; ++step) {
            const double middle = (low + above) / 2;
            Drawn tried =
                drawSection(planned.figure, planned.caption, planned.numbered, middle, unit, cells);
            if (overflow(tried) <= 1e-9) {
                low = middle;
                bestScale = middle;
                best = std::move(tried);
            } else {
                above = middle;
            }
        }
    }
    planned.scale = bestScale;
    planned.drawn = std::move(best);
}

Layout layoutFrames(std::vector<Planned>& frames, const std::vector<Rows>& candidates, double top,
                    double unit, CellCache& cells) {
    measureSurroundings(frames, unit, cells);
    const double width = kPageWidth - 2 * kMargin;
    const double height = kPageHeight - kMargin - top;
    Layout layout;
    std::vector<Planned> kept;
    double keptScore = -1.0;
    // Laid out on what surrounds each figure, then again on what surrounds
    // it as drawn at the scale the last layout gave it (the axes' ends and
    // tick steps change with the scale); the best kept.
    for (int round = 0; round < kLayoutRounds; ++round) {
        Layout tried = bestLayout(frames, candidates, width, height);
        for (std::size_t r = 0; r < tried.rows.size(); ++r) {
            for (const int i : tried.rows[r]) {
                drawToFit(frames[i], tried.rooms[i], tried.heights[r], unit, cells);
            }
        }
        std::vector<double> scales;
        for (const Planned& planned : frames) {
            scales.push_back(planned.scale);
        }
        const double score = scoreOf(frames, scales);
        if (score > keptScore) {
            keptScore = score;
            kept = frames;
            layout = tried;
        }
        if (round + 1 < kLayoutRounds) {
            for (Planned& planned : frames) {
                planned.extraWidth =
                    std::max(planned.extraWidth, frameWidthOf(planned.drawn) -
                                                     figureWidth(planned.figure) * planned.scale);
                planned.extraHeight =
                    std::max(planned.extraHeight, frameHeightOf(planned.drawn) -
                                                      figureHeight(planned.figure) * planned.scale);
            }
        }
    }

    frames = kept;
    narrowParabolas(frames, layout, unit, cells);
    narrowHyperbola(frames, layout, unit, cells);
    // The two principal sections again at one scale if they share it (the
    // one whose labels then take more room, smaller still).
    std::vector<double> drawn;
    for (const Planned& planned : frames) {
        drawn.push_back(planned.scale);
    }
    for (int pass = 0; pass < 3 && shareScale(frames, drawn) && drawn[0] != drawn[1]; ++pass) {
        const double common = std::min(drawn[0], drawn[1]);
        for (int i = 0; i < 2; ++i) {
            drawToFit(frames[i], layout.rooms[i], heightOfRow(layout, i), unit, cells, common);
            drawn[i] = frames[i].scale;
        }
    }
    useOneTickStep(layout, frames, unit, cells);
    return layout;
}

// The rows' heights as drawn.
std::vector<double> rowHeights(const Layout& layout, const std::vector<Planned>& frames) {
    std::vector<double> heights;
    for (const auto& row : layout.rows) {
        double tallest = 0.0;
        for (const int i : row) {
            tallest = std::max(tallest, frameHeightOf(frames[i].drawn));
        }
        heights.push_back(tallest);
    }
    return heights;
}

bool sharedScale(const std::vector<Planned>& frames) {
    return frames.size() == 3 && frames[0].scale == frames[1].scale;
}

}  // namespace plot::tactile
