// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_axes.h"

#include <algorithm>
#include <cmath>

#include "sheet_geometry.h"
#include "sheet_metrics.h"

namespace plot::tactile {

namespace {
// An axis from `from` to `to` along one direction, drawn only where it
// stands kSeparation clear of every curve: where a curve runs along it or
// crosses it the axis breaks, and a figure that lies on its axis leaves
// only the axis's ends.
std::vector<SheetLine> brokenAxis(SheetPoint from, SheetPoint to,
                                  const std::vector<SheetLine>& curves) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kAxisSampling)));
    auto at = [&](int i) {
        const double t = static_cast<double>(i) / steps;
        return SheetPoint{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    };
    const double needed = kSeparation + kAxisWidth / 2;
    const CurveRuns runs(curves);
    std::vector<SheetLine> pieces;
    int start = -1;
    for (int i = 0; i <= steps + 1; ++i) {
        const bool clear = i <= steps && runs.distance(at(i), needed) >= needed;
        if (clear && start < 0) {
            start = i;
        } else if (!clear && start >= 0) {
            const SheetPoint a = at(start), b = at(i - 1);
            if (std::hypot(b.x - a.x, b.y - a.y) >= kShortestAxisPiece) {
                pieces.push_back(lineOf(LineStyle::Axis, {a, b}));
            }
            start = -1;
        }
    }
    return pieces;
}

bool onPieces(const std::vector<SheetLine>& pieces, SheetPoint point) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const SheetLine& piece) {
        return pointToSegment(point, piece.points.front(), piece.points.back()) <= 1e-6;
    });
}
}  // namespace

Axis axisWithTicks(bool horizontal, double low, double high, bool numberHigh, double stepMm,
                   double step, const std::vector<SheetLine>& curves) {
    auto point = [&](double along, double across) {
        return horizontal ? SheetPoint{along, across} : SheetPoint{across, -along};
    };
    Axis axis;
    axis.pieces = brokenAxis(point(low, 0), point(high, 0), curves);
    const CurveRuns runs(curves);
    const long first = static_cast<long>(std::ceil(low / stepMm - 1e-9));
    const long last = static_cast<long>(std::floor(high / stepMm + 1e-9));
    for (long k = first; k <= last; ++k) {
        if (k == 0) {
            continue;  // where the axes cross
        }
        const double along = static_cast<double>(k) * stepMm;
        SheetLine tick = lineOf(LineStyle::Tick,
                                {point(along, -kTickLength / 2), point(along, kTickLength / 2)});
        const bool clear = runs.distance(lineBounds(tick), kSeparation) >= kSeparation;
        if (!clear || !onPieces(axis.pieces, point(along, 0))) {
            continue;
        }
        // The numbered tick: the last one on the figure's side.
        const bool sideOfNumber = numberHigh ? along > 0 : along < 0;
        if (sideOfNumber && (numberHigh || !axis.numberedTick)) {
            axis.numberedTick = point(along, 0);
            axis.numberedValue = static_cast<double>(k) * step;
        }
        axis.ticks.push_back(std::move(tick));
    }
    return axis;
}

std::vector<SheetPoint> numberCorners(bool horizontal, SheetPoint tick, double width,
                                      bool figureAbove) {
    const double off = kTickLength / 2 + kSeparation + kTickWidth / 2;
    std::vector<SheetPoint> corners;
    if (horizontal) {
        // Beside the figure where it leaves room (a narrow one leaves it on
        // its own side of the axis), else on the other side; ending at the
        // tick or starting there, then further away.
        const double toward = figureAbove ? -1.0 : 1.0;
        for (const double side : {toward, -toward}) {
            for (double distance = off; distance <= off + 2 * kLinePitch;
                 distance += kLinePitch / 4) {
                const double top = side > 0 ? tick.y + distance : tick.y - distance - kCellHeight;
                corners.push_back({tick.x + kDotRadius - width, top});
                corners.push_back({tick.x - kDotRadius, top});
            }
        }
        return corners;
    }
    // Before the tick or after it, level with it, then higher or lower.
    for (double lift = 0.0; lift <= 2 * kLinePitch; lift += kLinePitch / 4) {
        for (const double sign : {1.0, -1.0}) {
            const double top = tick.y - kCellHeight / 2 - sign * lift;
            corners.push_back({tick.x - off - width, top});
            corners.push_back({tick.x + off, top});
        }
    }
    return corners;
}

std::vector<SheetPoint> nameCorners(bool horizontal, SheetPoint end, double width) {
    const double off = kSeparation + kAxisWidth / 2;
    std::vector<SheetPoint> corners;
    for (int shift = 0; shift <= 10; ++shift) {
        if (horizontal) {
            corners.push_back({end.x + off + shift, end.y - kCellHeight / 2});
        } else {
            corners.push_back({end.x - width / 2, end.y - off - kCellHeight - shift});
        }
    }
    return corners;
}

}  // namespace plot::tactile
