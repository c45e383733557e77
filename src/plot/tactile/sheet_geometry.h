// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Distances on the sheet, edge to edge where widths are given.

#include <vector>

#include "plot/tactile/tactile_sheet.h"

namespace plot::tactile {

double rectGap(const SheetRect& a, const SheetRect& b);
double pointToSegment(SheetPoint p, SheetPoint a, SheetPoint b);
double pointToRect(SheetPoint p, const SheetRect& r);
double segmentToRect(SheetPoint a, SheetPoint b, const SheetRect& r);
// From a line's edge to the rectangle.
double lineToRect(const SheetLine& line, const SheetRect& r);
SheetRect unite(const SheetRect& a, const SheetRect& b);
// A line's extent, its width included.
SheetRect lineBounds(const SheetLine& line);
// A line in one of the sheet's styles: its width, and dashes for a frame.
SheetLine lineOf(LineStyle style, std::vector<SheetPoint> points, bool closed = false);

// A curve's segments in runs, each with its bounds, so that a point far
// from a run skips its segments.
struct CurveRuns {
    struct Run {
        SheetRect bounds;
        std::size_t first = 0, last = 0;  // segments first..last-1
        const SheetLine* line = nullptr;
    };
    std::vector<Run> runs;

    explicit CurveRuns(const std::vector<SheetLine>& curves) {
        constexpr std::size_t kRun = 16;
        for (const SheetLine& curve : curves) {
            const std::size_t n = curve.points.size() + (curve.closed ? 1 : 0);
            for (std::size_t first = 0; first + 1 < std::max<std::size_t>(n, 2); first += kRun) {
                Run run{
                    {1e300, 1e300, -1e300, -1e300}, first, std::min(first + kRun, n - 1), &curve};
                for (std::size_t i = first; i <= run.last && i < n; ++i) {
                    const SheetPoint p = curve.points[i % curve.points.size()];
                    run.bounds = unite(run.bounds, {p.x, p.y, p.x, p.y});
                }
                runs.push_back(run);
            }
        }
    }

    // From `box`'s edge to the curves' edges; anything beyond `enough`
    // counts as `enough`.
    double distance(const SheetRect& box, double enough) const {
        double best = enough;
        for (const Run& run : runs) {
            const double half = run.line->width / 2;
            if (rectGap(box, run.bounds) - half >= best) {
                continue;
            }
            const auto& pts = run.line->points;
            for (std::size_t i = run.first; i < run.last; ++i) {
                best = std::min(
                    best,
                    segmentToRect(pts[i % pts.size()], pts[(i + 1) % pts.size()], box) - half);
            }
        }
        return best;
    }

    // Edge to edge; anything beyond `enough` counts as `enough`.
    double distance(SheetPoint point, double enough) const {
        double best = enough;
        for (const Run& run : runs) {
            const double half = run.line->width / 2;
            if (pointToRect(point, run.bounds) - half >= best) {
                continue;
            }
            const auto& pts = run.line->points;
            for (std::size_t i = run.first; i < run.last; ++i) {
                best = std::min(
                    best,
                    pointToSegment(point, pts[i % pts.size()], pts[(i + 1) % pts.size()]) - half);
            }
            if (pts.size() == 1) {
                best = std::min(best, std::hypot(point.x - pts[0].x, point.y - pts[0].y) - half);
            }
        }
        return best;
    }
};

}  // namespace plot::tactile
