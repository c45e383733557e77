// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sheet_metrics.h"

namespace plot::tactile {

namespace {
// Measures distances between points, segments, rectangles and drawn lines, and builds lines in the
// sheet's styles. The larger measures rest on the smaller: a point is a rectangle without area, a
// segment is reduced to its ends and the rectangle's corners, and a line takes the least over its
// segments. Here y grows downwards, so a rectangle's top is its smaller y. Nothing is kept between
// calls.
bool segmentCrossesRect(SheetPoint a, SheetPoint b, const SheetRect& r) {
    // Liang-Barsky: what is left of the segment inside the rectangle.
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment is parallel to this edge, or is a single point: there is nothing to divide
        // by, and the side it lies on decides. Lying exactly on the edge gives q = 0 and counts as
        // inside.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters across this edge and raises t0; a positive one leaves and lowers t1.
        // From (0, 5) to (10, 5), a rectangle with x from 4 to 6 gives 0.4 and 0.6: a stretch is
        // left, so they meet if y = 5 is within it too.
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

// Takes the least `distance` over consecutive points, less half the width, so the result is
// negative where the rectangle reaches into the stroke. A line without points gives infinity.
template <typename Distance>
double alongLine(const SheetLine& line, Distance distance) {
    double best = std::numeric_limits<double>::infinity();
    const std::size_t n = line.points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        best = std::min(best, distance(line.points[i], line.points[i + 1]));
    }
    if (line.closed && n > 2) {
        best = std::min(best, distance(line.points[n - 1], line.points[0]));
    }
    // One point forms no pair, so it is measured as a segment of no length.
    if (n == 1) {
        best = distance(line.points[0], line.points[0]);
    }
    return best - line.width / 2;
}
}  // namespace

double rectGap(const SheetRect& a, const SheetRect& b) {
    // Where the spans overlap both differences are at most zero and 0.0 wins. Rectangles 3 apart
    // across and 4 apart down are 5 apart.
    const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::sqrt(dx * dx + dy * dy);  // millimetres: no overflow to guard
}

double pointToSegment(SheetPoint p, SheetPoint a, SheetPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // When a and b coincide t stays 0, which makes this the distance to a. The clamp keeps the
    // nearest point on the segment instead of its extension.
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

double pointToRect(SheetPoint p, const SheetRect& r) {
    return rectGap({p.x, p.y, p.x, p.y}, r);
}

double segmentToRect(SheetPoint a, SheetPoint b, const SheetRect& r) {
    // Must come first: a segment can pass right through while its ends and all four corners are
    // far from each other. Once they are known to be apart, the shortest gap involves an end or a
    // corner, so six distances suffice.
    if (segmentCrossesRect(a, b, r)) {
        return 0.0;
    }
    return std::min({pointToRect(a, r), pointToRect(b, r), pointToSegment({r.left, r.top}, a, b),
                     pointToSegment({r.right, r.top}, a, b),
                     pointToSegment({r.left, r.bottom}, a, b),
                     pointToSegment({r.right, r.bottom}, a, b)});
}

double lineToRect(const SheetLine& line, const SheetRect& r) {
    return alongLine(line, [&](SheetPoint a, SheetPoint b) { return segmentToRect(a, b, r); });
}

SheetRect unite(const SheetRect& a, const SheetRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

SheetRect lineBounds(const SheetLine& line) {
    // Needs at least one point. Starting from it, and not from zeros, keeps the sheet's origin out
    // of the box.
    SheetRect box{line.points.front().x, line.points.front().y, line.points.front().x,
                  line.points.front().y};
    for (const SheetPoint& point : line.points) {
        box = unite(box, {point.x, point.y, point.x, point.y});
    }
    const double r = line.width / 2;
    return {box.left - r, box.top - r, box.right + r, box.bottom + r};
}

SheetLine lineOf(LineStyle style, std::vector<SheetPoint> points, bool closed) {
    SheetLine line;
    line.style = style;
    line.width = style == LineStyle::Curve  ? kCurveWidth
                 : style == LineStyle::Tick ? kTickWidth
                 : style == LineStyle::Axis ? kAxisWidth
                                            : kFrameWidth;
    line.dashed = style == LineStyle::Frame;
    line.closed = closed;
    line.points = std::move(points);
    return line;
}

}  // namespace plot::tactile
