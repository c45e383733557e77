// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace plot::tactile {

namespace {
std::string captionOf(Section section) {
    switch (section) {
        case Section::AtY0:
            return "y = 0";
        case Section::AtX0:
            return "x = 0";
        case Section::Top:
            break;
    }
    return "z = 1";
}

// The largest scale at which `figure` fits `width` by `height` beside what
// surrounds it: 0 where what surrounds it does not fit; a figure that is a
// point takes one unit.
double scaleIn(const Planned& planned, double width, double height) {
    if (width < planned.extraWidth || height < planned.extraHeight) {
        return 0.0;
    }
    const double w = figureWidth(planned.figure), h = figureHeight(planned.figure);
    double scale = std::numeric_limits<double>::infinity();
    if (w > 0.0) {
        scale = std::min(scale, (width - planned.extraWidth) / w);
    }
    if (h > 0.0) {
        scale = std::min(scale, (height - planned.extraHeight) / h);
    }
    return std::isfinite(scale) ? scale : 1.0;
}

// How well a finger reads a figure: its smaller side on paper (a share of
// its longer one when it is flat: a segment reads whatever its height).
constexpr double kFlatLegibility = 1e-3;
double legibility(const Figure& figure, double scale) {
    const double w = figureWidth(figure) * scale, h = figureHeight(figure) * scale;
    const double smaller = std::min(w, h);
    return smaller > 0.0 ? smaller : std::max(w, h) * kFlatLegibility;
}

std::vector<double> finalScales(const std::vector<Planned>& frames, std::vector<double> scales) {
    if (shareScale(frames, scales)) {
        scales[0] = scales[1] = std::min(scales[0], scales[1]);
    }
    return scales;
}

// Each frame's room and scale in a row of `width` and `height`: the width
// shared out as the figures with what surrounds them would take it at the
// row's height, or, `surroundingsFirst`, each first given what surrounds
// its figure and the rest shared out as the figures alone would take it,
// none wanting more than all of it (a flat figure would take any width,
// and starve its neighbours).
void scalesInRow(const std::vector<Planned>& frames, const std::vector<int>& row, double width,
                 double height, bool surroundingsFirst, std::vector<double>& rooms,
                 std::vector<double>& scales) {
    const double room = width - kFrameGap * static_cast<double>(row.size() - 1);
    double given = 0.0;
    for (const int i : row) {
        given += surroundingsFirst ? frames[i].extraWidth : 0.0;
    }
    const double spare = std::max(room - given, 0.0);
    std::vector<double> wanted;
    double total = 0.0;
    for (const int i : row) {
        const double s = scaleIn(frames[i], std::numeric_limits<double>::infinity(), height);
        const double figure = figureWidth(frames[i].figure) * s;
        wanted.push_back(surroundingsFirst ? std::min(figure, spare)
                                           : frames[i].extraWidth + figure);
        total += wanted.back();
    }
    for (std::size_t k = 0; k < row.size(); ++k) {
        const double share = total > 0.0 ? wanted[k] / total : 1.0 / row.size();
        rooms[row[k]] = (surroundingsFirst ? frames[row[k]].extraWidth : 0.0) + spare * share;
        scales[row[k]] = scaleIn(frames[row[k]], rooms[row[k]], height);
    }
}
}  // namespace

bool tooNarrow(const Figure& figure, double scale) {
    return figure.opening >= 0.0 && figure.opening * scale < kNarrowestOpening;
}

bool shareScale(const std::vector<Planned>& frames, const std::vector<double>& scales) {
    if (frames.size() < 3) {
        return false;
    }
    const double common = std::min(scales[0], scales[1]);
    return !tooNarrow(frames[0].figure, common) && !tooNarrow(frames[1].figure, common);
}

constexpr double kNextLegibleShare = 1e-3;

double scoreOf(const std::vector<Planned>& frames, const std::vector<double>& scales) {
    double worst = std::numeric_limits<double>::infinity(), next = worst;
    bool narrow = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double reads = legibility(frames[i].figure, scales[i]);
        next = std::min(next, std::max(worst, reads));
        worst = std::min(worst, reads);
        narrow = narrow || tooNarrow(frames[i].figure, scales[i]);
    }
    // Between layouts whose least legible figures read alike (a flat one
    // reads the same on any row), the next least legible decides.
    const double score = worst + kNextLegibleShare * (std::isfinite(next) ? next : worst);
    return narrow ? score * 1e-6 : score;
}

// Of the arrangements and the ways of sharing the height between rows, the

Layout bestLayout(const std::vector<Planned>& frames, const std::vector<Rows>& candidates,
                  double width, double height) {
    Layout best;
    auto considerSharing = [&](const Rows& rows, const std::vector<double>& heights,
                               bool surroundingsFirst) {
        std::vector<double> scales(frames.size(), 1.0), rooms(frames.size(), width);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            scalesInRow(frames, rows[r], width, heights[r], surroundingsFirst, rooms, scales);
        }
        scales = finalScales(frames, scales);
        const bool fits =
            std::all_of(scales.begin(), scales.end(), [](double s) { return s > 0.0; });
        // The first arrangement, the usual one, unless another reads clearly
        // better.
        const double preference = &rows == &candidates.front() ? kUsualLayoutBonus : 1.0;
        const double score = fits ? scoreOf(frames, scales) * preference : 0.0;
        if (score > best.score * (1 + 1e-9) || best.rows.empty()) {
            best = {rows, heights, rooms, scales, score};
        }
    };
    auto consider = [&](const Rows& rows, const std::vector<double>& heights) {
        considerSharing(rows, heights, false);
        considerSharing(rows, heights, true);
    };
    for (const Rows& rows : candidates) {
        const double room = height - kRowGap * static_cast<double>(rows.size() - 1);
        if (rows.size() == 1) {
            consider(rows, {room});
        } else if (rows.size() == 2) {
            for (int k = 15; k <= 85; ++k) {
                consider(rows, {room * k / 100.0, room * (100 - k) / 100.0});
            }
        } else {
            for (int a = 15; a <= 70; a += 2) {
                for (int b = 15; a + b <= 85; b += 2) {
                    consider(rows,
                             {room * a / 100.0, room * b / 100.0, room * (100 - a - b) / 100.0});
                }
            }
        }
    }
    if (!(best.score > 0.0)) {
        // Nothing fits as estimated (odd values, long tick numbers): each
        // frame on a row of its own, the page's whole width.
        Rows alone;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            alone.push_back({static_cast<int>(i)});
        }
        const double room = height - kRowGap * static_cast<double>(frames.size() - 1);
        best = {alone,
                std::vector<double>(frames.size(), room / static_cast<double>(frames.size())),
                std::vector<double>(frames.size(), width), std::vector<double>(frames.size(), 0.0),
                0.0};
    }
    return best;
}

std::vector<Rows> arrangements(bool elliptic) {
    if (elliptic) {
        return {{{0, 1}, {2}}, {{0}, {1}, {2}}, {{0, 1, 2}}};
    }
    return {{{0}, {1}}, {{0, 1}}};
}

std::vector<Planned> plannedFrames(const SheetFacts& facts, double unit) {
    const double q = facts.q / unit, m = facts.m / unit, p = facts.p / unit;
    std::vector<Planned> frames;
    auto plan = [&](Section section, Figure figure) {
        Planned planned;
        planned.section = section;
        planned.figure = std::move(figure);
        planned.caption = captionOf(section);
        frames.push_back(std::move(planned));
    };
    plan(Section::AtY0, parabola(q, p, "x"));
    if (facts.elliptic) {
        plan(Section::AtX0, parabola(m, p, "y"));
        plan(Section::Top, topEllipse(q, m));
    } else {
        plan(Section::Top, topHyperbola(q, m));
    }
    return frames;
}

constexpr double kFirstFigureSize = 60.0;
void measureSurroundings(std::vector<Planned>& frames, double unit, CellCache& cells) {
    for (Planned& planned : frames) {
        const double size = std::max(figureWidth(planned.figure), figureHeight(planned.figure));
        const double scale = size > 0.0 ? kFirstFigureSize / size : 1.0;
        const Drawn drawn =
            drawSection(planned.figure, planned.caption, planned.numbered, scale, unit, cells);
        planned.extraWidth =
            std::max(0.0, frameWidthOf(drawn) - figureWidth(planned.figure) * scale);
        planned.extraHeight =
            std::max(0.0, frameHeightOf(drawn) - figureHeight(planned.figure) * scale);
    }
}

double unitOf(const SheetFacts& facts) {
    const double unit = std::max({std::abs(facts.q), std::abs(facts.m), std::abs(facts.p)});
    return unit > 0.0 && std::isfinite(unit) ? unit : 1.0;
}

}  // namespace plot::tactile
