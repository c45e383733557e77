// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Positions go to the rasterizer in 26.6 fixed point and edges step in 16.16.
constexpr int kSubpixels = 64;
constexpr std::int64_t kOne16 = 1 << 16;
constexpr std::int64_t kHalf16 = 1 << 15;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// The comparisons of Qt's QPointF: equal to about twelve digits.
bool fuzzyEqual(double a, double b) {
    if (a == 0.0 || b == 0.0) {
        return std::abs(a - b) <= 1e-12;
    }
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}
bool fuzzyEqual(Point a, Point b) {
    return fuzzyEqual(a.x, b.x) && fuzzyEqual(a.y, b.y);
}

// A segment with the arithmetic of Qt's QLineF, operation for operation: the
// outline's corners must round as the desktop's do.
struct Segment {
    Point a, b;
    double dx() const { return b.x - a.x; }
    double dy() const { return b.y - a.y; }
    void translate(double tx, double ty) {
        a = {a.x + tx, a.y + ty};
        b = {b.x + tx, b.y + ty};
    }
    void setLength(double length) {
        const double old = std::hypot(dx(), dy());
        if (old > 0) {
            b = {a.x + length * (dx() / old), a.y + length * (dy() / old)};
        }
    }
    Segment normal() const { return {a, {a.x + dy(), a.y + -dx()}}; }
};

// The control-point length of a quarter circle drawn as a cubic, per radius.
constexpr double kKappa = 0.5522847498;

// The outline of a stroke, a closed polygon in logical pixels: lines, and
// cubics flattened as they are added.
class Outline {
public:
    explicit Outline(double flatness) : flatness_(flatness) {}

    void moveTo(Point p) {
        points_.push_back(p);
        back1_ = p;
    }
    void lineTo(Point p) {
        points_.push_back(p);
        back2_ = back1_;
        back1_ = p;
    }
    void cubicTo(Point c1, Point c2, Point end) {
        addFlattened(points_.back(), c1, c2, end);
        back2_ = fuzzyEqual(c2, end) ? c1 : c2;
        back1_ = end;
    }
    void close() {
        if (!points_.empty() && !fuzzyEqual(points_.back(), points_.front())) {
            points_.push_back(points_.front());
        }
    }

    // The last two corners emitted, which a round end starts from.
    Segment lastEdge() const { return {back2_, back1_}; }
    const std::vector<Point>& points() const { return points_; }

private:
    struct Cubic {
        Point p1, p2, p3, p4;
    };
    static Point mid(Point p, Point q) { return {(p.x + q.x) * .5, (p.y + q.y) * .5}; }

    // Halves the curve until its control points lie near its chord.
    void addFlattened(Point p1, Point p2, Point p3, Point p4) {
        Cubic stack[10];
        int levels[10];
        stack[0] = {p1, p2, p3, p4};
        levels[0] = 9;
        int top = 0;
        while (top >= 0) {
            Cubic& b = stack[top];
            const double y4y1 = b.p4.y - b.p1.y;
            const double x4x1 = b.p4.x - b.p1.x;
            double l = std::abs(x4x1) + std::abs(y4y1);
            double d;
            if (l > 1.) {
                d = std::abs(x4x1 * (b.p1.y - b.p2.y) - y4y1 * (b.p1.x - b.p2.x)) +
                    std::abs(x4x1 * (b.p1.y - b.p3.y) - y4y1 * (b.p1.x - b.p3.x));
            } else {
                d = std::abs(b.p1.x - b.p2.x) + std::abs(b.p1.y - b.p2.y) +
                    std::abs(b.p1.x - b.p3.x) + std::abs(b.p1.y - b.p3.y);
                l = 1.;
            }
            if (d < flatness_ * l || levels[top] == 0) {
                points_.push_back(b.p4);
                --top;
            } else {
                const Point m12 = mid(b.p1, b.p2), m23 = mid(b.p2, b.p3), m34 = mid(b.p3, b.p4);
                const Point m123 = mid(m12, m23), m234 = mid(m23, m34);
                const Point m = mid(m123, m234);
                const Cubic first{b.p1, m12, m123, m};
                const Cubic second{m, m234, m34, b.p4};
                stack[top] = second;
                stack[top + 1] = first;
                levels[top + 1] = --levels[top];
                ++top;
            }
        }
    }

    double flatness_;
    std::vector<Point> points_;
    Point back1_, back2_;
};

// The round end around `focal`, from the side just drawn (`previous`) to the
// start of the other side (`next`): two quarter circles.
void roundEnd(Outline& outline, Point focal, const Segment& next, double halfWidth) {
    const Segment previous = outline.lastEdge();
    Segment l1 = previous;
    const double dot = previous.dx() * next.dx() + previous.dy() * next.dy();
    if (dot > 0) {
        l1 = {previous.b, previous.a};
    } else {
        l1.translate(l1.dx(), l1.dy());
    }
    l1.setLength(kKappa * halfWidth);
    Segment l2{focal, previous.b};
    l2.translate(-l2.dy(), l2.dx());
    l2.setLength(kKappa * halfWidth);
    outline.cubicTo(l1.b, l2.b, l2.a);
    l2 = {l2.a, {l2.a.x - l2.dx(), l2.a.y - l2.dy()}};
    l1.translate(next.a.x - l1.a.x, next.a.y - l1.a.y);
    outline.cubicTo(l2.b, l1.b, l1.a);
}

// One side of the stroke: the segment moved by half the pen across it.
Segment side(Point from, Point to, double halfWidth) {
    Segment line{from, to};
    Segment across = line.normal();
    across.setLength(halfWidth);
    line.translate(across.dx(), across.dy());
    return line;
}

// An edge of the outline in 26.6, as the scan converter keeps it: the rows
// whose centres it crosses, where it crosses the first (16.16), its step per
// row and its direction.
struct Edge {
    std::int64_t x;
    std::int64_t step;
    int top, bottom;
    int winding;
};

struct Fixed {
    std::int64_t x, y;
};

std::int64_t toFixed26(double v) {
    // Qt rounds half away from zero. Positions beyond four million pixels
    // are clamped there: they only move the far ends of edges that cross the
    // buffer straight, and keep the fixed-point products below 2^63.
    constexpr double kFar = double(std::int64_t{1} << 28);
    v = std::clamp(v * kSubpixels, -kFar, kFar);
    return static_cast<std::int64_t>(v + std::copysign(0.5, v));
}

std::int64_t shiftDown(std::int64_t v, int bits) {
    // An arithmetic shift: floor division by a power of two.
    return v >= 0 ? v >> bits : -((-v + (std::int64_t{1} << bits) - 1) >> bits);
}

void addEdge(std::vector<Edge>& edges, Fixed a, Fixed b, int firstRow, int lastRow) {
    int winding = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        winding = -1;
    }
    // Rows whose centre lies below the top end and not below the bottom end.
    const std::int64_t top = std::max<std::int64_t>(firstRow, shiftDown(a.y + 32, 6));
    const std::int64_t bottom = std::min<std::int64_t>(lastRow, shiftDown(b.y - 32, 6));
    if (top > bottom) {
        return;
    }
    const std::int64_t ax = kHalf16 + a.x * (1 << 10);
    if (b.x == a.x) {
        edges.push_back({ax, 0, static_cast<int>(top), static_cast<int>(bottom), winding});
        return;
    }
    const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
    const auto step = static_cast<std::int64_t>(slope * 65536.);
    const std::int64_t x = ax + shiftDown(step * (top * kOne16 + kHalf16 - a.y * (1 << 10)), 16);
    edges.push_back({x, step, static_cast<int>(top), static_cast<int>(bottom), winding});
}

// Fills the outline by the nonzero rule at pixel centres.
void fillOutline(const PixelView& view, const std::vector<Point>& outline, double ratio,
                 std::uint32_t argb) {
    if (outline.size() < 3 || view.width <= 0 || view.height <= 0) {
        return;
    }
    std::vector<Fixed> fixed;
    fixed.reserve(outline.size());
    for (const Point& p : outline) {
        const double x = ratio == 1.0 ? p.x : ratio * p.x;
        const double y = ratio == 1.0 ? p.y : ratio * p.y;
        fixed.push_back({toFixed26(x), toFixed26(y)});
    }
    std::int64_t minY = fixed.front().y, maxY = fixed.front().y;
    for (const Fixed& f : fixed) {
        minY = std::min(minY, f.y);
        maxY = std::max(maxY, f.y);
    }
    // Rows whose centres lie inside the outline's height, within the buffer.
    const std::int64_t top = std::max<std::int64_t>(0, shiftDown(minY + 32, 6));
    const std::int64_t bottom = std::min<std::int64_t>(view.height - 1, shiftDown(maxY - 32, 6));
    if (top > bottom) {
        return;
    }
    const auto firstRow = static_cast<int>(top);
    const auto lastRow = static_cast<int>(bottom);
    std::vector<Edge> edges;
    for (std::size_t i = 0; i + 1 < fixed.size(); ++i) {
        addEdge(edges, fixed[i], fixed[i + 1], firstRow, lastRow);
    }
    struct Crossing {
        std::int64_t x;
        int winding;
    };
    std::vector<Crossing> crossings;
    for (int row = firstRow; row <= lastRow; ++row) {
        crossings.clear();
        for (const Edge& e : edges) {
            if (row >= e.top && row <= e.bottom) {
                crossings.push_back({shiftDown(e.x + e.step * (row - e.top), 16), e.winding});
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        std::uint32_t* line = view.bits + row * view.stride;
        int winding = 0;
        std::int64_t from = 0;
        for (const Crossing& c : crossings) {
            if (winding != 0) {
                const auto x0 = static_cast<int>(std::clamp<std::int64_t>(from, 0, view.width));
                const auto x1 = static_cast<int>(std::clamp<std::int64_t>(c.x, 0, view.width));
                std::fill(line + x0, line + x1, argb);
            }
            from = c.x;
            winding += c.winding;
        }
    }
}

// A line no wider than a device pixel: one pixel per row (or column) it
// runs along, each end reaching half a pixel further.
void paintThinLine(const PixelView& view, double x1, double y1, double x2, double y2,
                   std::uint32_t argb) {
    const auto plot = [&view, argb](std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < view.width && y >= 0 && y < view.height) {
            view.bits[y * view.stride + x] = argb;
        }
    };
    // Far ends are first brought to a pixel outside the buffer.
    const double xmin = -1, xmax = view.width + 1.0, ymin = -1, ymax = view.height + 1.0;
    if (x1 == x2) {
        if (x1 < xmin || x1 > xmax) {
            return;
        }
    } else if (y1 == y2) {
        if (y1 < ymin || y1 > ymax) {
            return;
        }
    }
    x1 = std::clamp(x1, xmin, xmax), x2 = std::clamp(x2, xmin, xmax);
    y1 = std::clamp(y1, ymin, ymax), y2 = std::clamp(y2, ymin, ymax);
    std::int64_t fx1 = static_cast<std::int64_t>(x1 * kSubpixels);
    std::int64_t fy1 = static_cast<std::int64_t>(y1 * kSubpixels);
    std::int64_t fx2 = static_cast<std::int64_t>(x2 * kSubpixels);
    std::int64_t fy2 = static_cast<std::int64_t>(y2 * kSubpixels);
    const bool vertical = std::abs(fx2 - fx1) < std::abs(fy2 - fy1);
    if (!vertical) {
        std::swap(fx1, fy1);
        std::swap(fx2, fy2);
    }
    // Now along the "rows" (fy), across at fx; only straight runs are drawn.
    if (fy1 == fy2) {
        return;
    }
    if (fy1 > fy2) {
        std::swap(fy1, fy2);
        std::swap(fx1, fx2);
    }
    // Each end reaches half a pixel (32) further; then the pixels whose
    // centres lie in [start, end) are drawn.
    constexpr std::int64_t kHalfPixel = kSubpixels / 2;
    const std::int64_t first = shiftDown(fy1 - kHalfPixel + kHalfPixel, 6);
    const std::int64_t end = shiftDown(fy2 + kHalfPixel + kHalfPixel, 6);
    const std::int64_t across = shiftDown(fx1, 6);
    for (std::int64_t along = first; along < end; ++along) {
        if (vertical) {
            plot(across, along);
        } else {
            plot(along, across);
        }
    }
}

}  // namespace

void paintLine(const PixelView& view, double x1, double y1, double x2, double y2, double penWidth,
               double ratio, std::uint32_t argb) {
    if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)) ||
        !(penWidth > 0) || !(ratio > 0)) {
        return;
    }
    const Point from{x1, y1}, to{x2, y2};
    const bool straight = x1 == x2 || y1 == y2;
    if (penWidth * ratio <= 1.0 && straight) {
        if (fuzzyEqual(from, to)) {
            const double px = x1 * ratio, py = y1 * ratio;
            const auto x = static_cast<std::int64_t>(px + std::copysign(0.5, px));
            const auto y = static_cast<std::int64_t>(py + std::copysign(0.5, py));
            if (x >= 0 && x < view.width && y >= 0 && y < view.height) {
                view.bits[y * view.stride + x] = argb;
            }
            return;
        }
        paintThinLine(view, x1 * ratio, y1 * ratio, x2 * ratio, y2 * ratio, argb);
        return;
    }
    if (fuzzyEqual(from, to)) {
        return;  // no direction, so no outline
    }
    // The curves are flattened in logical pixels to a quarter device pixel.
    const double scale = std::sqrt(std::abs(ratio * ratio));
    Outline outline(0.25 / scale);
    // A sloped line thinner than a device pixel (the program draws none) is
    // filled one device pixel wide.
    const double half = std::max(penWidth, 1.0 / ratio) / 2;
    const Segment forward = side(from, to, half);
    const Segment backward = side(to, from, half);
    outline.moveTo(forward.a);
    outline.lineTo(forward.b);
    roundEnd(outline, to, backward, half);
    outline.lineTo(backward.b);
    roundEnd(outline, from, forward, half);
    outline.close();
    fillOutline(view, outline.points(), ratio, argb);
}

}  // namespace platform
