// SPDX-License-Identifier: GPL-3.0-or-later
#include "tactile_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <optional>

namespace plot {

namespace {
using namespace sheet;

constexpr double kSqrt2 = std::numbers::sqrt2;
constexpr double kCellHeight = 2 * kDotSpacing + kDotDiameter;
constexpr double kDotRadius = kDotDiameter / 2;
// Liberation Sans at the ink's size: its em, and its ascent and descent (of
// the em), which bound every glyph of a line.
constexpr double kInkEm = kInkHeight / kInkCapHeightPerEm;
constexpr double kInkAscent = 0.905 * kInkEm;
constexpr double kInkDescent = 0.212 * kInkEm;
constexpr double kInkLinePitch = kInkAscent + kInkDescent + 0.5;
constexpr double kInkWidthMargin = 1.05;  // the advances below, rounded up
constexpr double kInkToLine = 1.5;        // ink swells with the paper: off the lines
constexpr double kInkToInk = 1.5;         // between two ink texts side by side
// What a reader of the page may find of the ink beyond the advances and the
// font's ascent and descent.
constexpr double kInkMargin = 0.3;
// Distances computed to exactly a limit pass it.
constexpr double kSlack = 1e-9;
// Frames: from their content's outer edge to the dashes' middle, between
// two frames side by side (so that their captions keep two blank cells
// apart), and the ink caption under the dashes.
constexpr double kFramePadding = 4.0;
constexpr double kFrameGap = kLabelsOnOneRow;
constexpr double kRowGap = 2 * kSeparation;  // between rows of frames
constexpr double kKeyToFrames = 2 * kSeparation;
// Axes run this far past their figure, so that their ends and the labels
// there stand clear of the curve; pieces shorter than a fingertip's feel
// are left out.
constexpr double kAxisBeyond = 7.5;
constexpr double kShortestAxisPiece = 3.0;
constexpr double kAxisSampling = 0.25;
// A parabola whose arms at the top are closer than this, middle to middle,
// reads as a bar over much of its height: it then takes a scale of its own.
constexpr double kNarrowestOpening = 2 * (kSeparation + kCurveWidth);
constexpr int kCurveSamples = 240;
// Ticks shared by frames of different scales stay this close on each.
constexpr double kSparsestTicks = 2.5 * kMinTickSpacing;
// How much better another arrangement must read to replace the usual one.
constexpr double kUsualLayoutBonus = 1.15;
// The hyperbola's level section is shown for |x| up to this many times the
// distance of its vertices from the centre.
constexpr double kHyperbolaReach = 2.0;

double cellsWidth(std::size_t cells) {
    return cells == 0 ? 0.0
                      : static_cast<double>(cells - 1) * kCellPitch + kDotSpacing + kDotDiameter;
}

std::size_t cellsPerLine(double width) {
    return width < kDotSpacing + kDotDiameter
               ? 0
               : static_cast<std::size_t>((width - kDotSpacing - kDotDiameter) / kCellPitch) + 1;
}

// Liberation Sans's advance widths, in ems (the metrics it shares with
// Arial); anything else counts as wide.
double inkAdvance(unsigned char c) {
    if (c >= '0' && c <= '9') {
        return 0.556;
    }
    if (c >= 'a' && c <= 'z') {
        switch (c) {
            case 'f':
            case 't':
                return 0.278;
            case 'i':
            case 'j':
            case 'l':
                return 0.222;
            case 'm':
                return 0.833;
            case 'r':
                return 0.333;
            case 'w':
                return 0.722;
            case 'c':
            case 'k':
            case 's':
            case 'v':
            case 'x':
            case 'y':
            case 'z':
                return 0.5;
            default:
                return 0.556;
        }
    }
    if (c >= 'A' && c <= 'Z') {
        switch (c) {
            case 'I':
                return 0.278;
            case 'J':
                return 0.5;
            case 'L':
                return 0.556;
            case 'M':
                return 0.833;
            case 'W':
                return 0.944;
            case 'F':
            case 'T':
            case 'Z':
                return 0.611;
            case 'C':
            case 'D':
            case 'H':
            case 'N':
            case 'R':
            case 'U':
                return 0.722;
            case 'G':
            case 'O':
            case 'Q':
                return 0.778;
            default:
                return 0.667;
        }
    }
    switch (c) {
        case ' ':
        case ',':
        case '.':
        case '/':
        case ':':
        case ';':
        case '!':
            return 0.278;
        case '(':
        case ')':
        case '-':
            return 0.333;
        case '\'':
            return 0.191;
        default:
            return 0.6;
    }
}

double inkWidth(const std::string& text) {
    double ems = 0.0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a UTF-8 continuation: its character is counted once
        }
        ems += byte < 0x80 ? inkAdvance(byte) : 0.6;
    }
    return ems * kInkEm * kInkWidthMargin;
}

// ---- Distances, edge to edge where widths are given.

double rectGap(const SheetRect& a, const SheetRect& b) {
    const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::sqrt(dx * dx + dy * dy);  // millimetres: no overflow to guard
}

double pointToSegment(SheetPoint p, SheetPoint a, SheetPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

double pointToRect(SheetPoint p, const SheetRect& r) {
    return rectGap({p.x, p.y, p.x, p.y}, r);
}

bool segmentCrossesRect(SheetPoint a, SheetPoint b, const SheetRect& r) {
    // Liang-Barsky: what is left of the segment inside the rectangle.
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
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

double segmentToRect(SheetPoint a, SheetPoint b, const SheetRect& r) {
    if (segmentCrossesRect(a, b, r)) {
        return 0.0;
    }
    return std::min({pointToRect(a, r), pointToRect(b, r), pointToSegment({r.left, r.top}, a, b),
                     pointToSegment({r.right, r.top}, a, b),
                     pointToSegment({r.left, r.bottom}, a, b),
                     pointToSegment({r.right, r.bottom}, a, b)});
}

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
    if (n == 1) {
        best = distance(line.points[0], line.points[0]);
    }
    return best - line.width / 2;
}

double lineToRect(const SheetLine& line, const SheetRect& r) {
    return alongLine(line, [&](SheetPoint a, SheetPoint b) { return segmentToRect(a, b, r); });
}

SheetRect unite(const SheetRect& a, const SheetRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

SheetRect lineBounds(const SheetLine& line) {
    SheetRect box{line.points.front().x, line.points.front().y, line.points.front().x,
                  line.points.front().y};
    for (const SheetPoint& point : line.points) {
        box = unite(box, {point.x, point.y, point.x, point.y});
    }
    const double r = line.width / 2;
    return {box.left - r, box.top - r, box.right + r, box.bottom + r};
}

// ---- Braille, each text translated once.

class CellCache {
public:
    explicit CellCache(const BrailleTranslator& braille) : braille_(braille) {}
    const std::optional<std::vector<BrailleCell>>& of(const std::string& text) {
        auto found = cache_.find(text);
        if (found == cache_.end()) {
            found = cache_.emplace(text, braille_.translate(text)).first;
        }
        return found->second;
    }
    double width(const std::string& text) {
        const auto& cells = of(text);
        return cells ? cellsWidth(cells->size()) : 0.0;
    }

private:
    const BrailleTranslator& braille_;
    std::map<std::string, std::optional<std::vector<BrailleCell>>> cache_;
};

// What a part of the sheet holds so far, for the next label to keep clear of:
// its lines with their bounds, and its braille.
struct Content {
    std::vector<SheetLine> lines;
    std::vector<SheetRect> lineBoxes;
    std::vector<BrailleLine> braille;

    void add(SheetLine line) {
        lineBoxes.push_back(lineBounds(line));
        lines.push_back(std::move(line));
    }
    // Whether every line stands `gap` clear of `box`, edge to edge.
    bool linesClear(const SheetRect& box, double gap) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (rectGap(lineBoxes[i], box) < gap - kSlack &&
                lineToRect(lines[i], box) < gap - kSlack) {
                return false;
            }
        }
        return true;
    }
};

// Braille at `box` keeps its distance from every line, braille and ink, and
// from braille on its row two blank cells.
bool brailleFits(const Content& content, const SheetRect& box) {
    if (!content.linesClear(box, kSeparation)) {
        return false;
    }
    for (const BrailleLine& other : content.braille) {
        const SheetRect bounds = brailleBounds(other);
        if (rectGap(bounds, box) < kSeparation - kSlack ||
            rectGap(inkBounds(other), box) < kSeparation + kInkMargin - kSlack) {
            return false;
        }
        const bool oneRow = bounds.top < box.bottom && box.top < bounds.bottom;
        const double apart = std::max(bounds.left - box.right, box.left - bounds.right);
        if (oneRow && apart + kDotDiameter < kLabelsOnOneRow - kSlack) {
            return false;
        }
    }
    return true;
}

bool inkFits(const Content& content, const SheetRect& box, const SheetRect& ownBraille) {
    if (rectGap(ownBraille, box) < kSeparation + kInkMargin - kSlack) {
        return false;
    }
    if (!content.linesClear(box, kInkToLine)) {
        return false;
    }
    for (const BrailleLine& other : content.braille) {
        if (rectGap(brailleBounds(other), box) < kSeparation + kInkMargin - kSlack ||
            rectGap(inkBounds(other), box) < kInkToInk - kSlack) {
            return false;
        }
    }
    return true;
}

SheetRect brailleBoxAt(double left, double top, std::size_t cells) {
    return {left, top, left + cellsWidth(cells), top + kCellHeight};
}

// The sides of a braille label its ink may take, in order of preference.
enum class Side { After, Under, Over, Before };
using Sides = std::vector<Side>;

// The ink beside its braille, on the first of `sides` where it stands clear.
std::optional<SheetPoint> inkBeside(const Content& content, const SheetRect& braille,
                                    const std::string& text, const Sides& sides) {
    const double width = inkWidth(text);
    const double middle = (braille.top + braille.bottom) / 2 + (kInkAscent - kInkDescent) / 2;
    const double gap = kSeparation + kInkMargin;
    for (const Side side : sides) {
        const SheetPoint at =
            side == Side::After   ? SheetPoint{braille.right + gap, middle}
            : side == Side::Under ? SheetPoint{braille.left, braille.bottom + gap + kInkAscent}
            : side == Side::Over  ? SheetPoint{braille.left, braille.top - gap - kInkDescent}
                                  : SheetPoint{braille.left - gap - width, middle};
        const SheetRect box{at.x, at.y - kInkAscent, at.x + width, at.y + kInkDescent};
        if (inkFits(content, box, braille)) {
            return at;
        }
    }
    return std::nullopt;
}

// A braille label at the first of `corners` (top-left corners) where it and
// its ink, on one of `sides`, both stand clear. Returns whether it found room.
bool placeLabel(const std::string& text, const std::vector<SheetPoint>& corners, const Sides& sides,
                CellCache& cells, Content& content) {
    const auto& translated = cells.of(text);
    if (!translated) {
        return false;
    }
    for (const SheetPoint corner : corners) {
        const SheetRect box = brailleBoxAt(corner.x, corner.y, translated->size());
        if (!brailleFits(content, box)) {
            continue;
        }
        if (const auto ink = inkBeside(content, box, text, sides)) {
            content.braille.push_back(
                {text, *translated, {corner.x + kDotRadius, corner.y + kDotRadius}, *ink});
            return true;
        }
    }
    return false;
}

// ---- Labels over several lines.

// The comma-separated phrases of `text`, each with its comma.
std::vector<std::string> phrasesOf(const std::string& text) {
    std::vector<std::string> phrases;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(", ", start);
        end = end == std::string::npos ? text.size() : end + 1;
        phrases.push_back(text.substr(start, end - start));
        start = end < text.size() ? end + 1 : end;
    }
    return phrases;
}

// Lines of at most `maxCells` cells: phrases joined while they fit, and a
// phrase too long for a line word by word (a single word wider than the
// line stays whole).
std::vector<std::string> fillLines(const std::vector<std::string>& phrases, std::size_t maxCells,
                                   CellCache& cells) {
    auto fits = [&](const std::string& line) {
        const auto& translated = cells.of(line);
        return translated && translated->size() <= maxCells;
    };
    std::vector<std::string> lines;
    auto place = [&](const std::string& piece) {
        if (!lines.empty() && fits(lines.back() + ' ' + piece)) {
            lines.back() += ' ' + piece;
        } else if (fits(piece)) {
            lines.push_back(piece);
        } else {
            return false;
        }
        return true;
    };
    for (const std::string& phrase : phrases) {
        if (place(phrase)) {
            continue;
        }
        std::size_t from = 0;
        while (from < phrase.size()) {
            std::size_t to = phrase.find(' ', from);
            to = to == std::string::npos ? phrase.size() : to;
            const std::string word = phrase.substr(from, to - from);
            if (!place(word)) {
                lines.push_back(word);
            }
            from = to + 1;
        }
    }
    return lines;
}

std::vector<std::string> wrapLabel(const std::string& text, double width, CellCache& cells) {
    return fillLines(phrasesOf(text), cellsPerLine(width), cells);
}

// Lines of braille from (left, top) down, without ink. Returns the y under
// the last one's dots.
double stackBraille(const std::vector<std::string>& lines, double left, double top,
                    CellCache& cells, std::vector<BrailleLine>& out) {
    double y = top;
    for (const std::string& line : lines) {
        const auto& translated = cells.of(line);
        if (!translated) {
            continue;
        }
        out.push_back({line, *translated, {left + kDotRadius, y + kDotRadius}, {left, y}});
        y += kLinePitch;
    }
    return y - kLinePitch + kCellHeight;
}

// ---- The figures, in units of the largest parameter, u to the right and
// v up.

struct Figure {
    std::vector<std::vector<SheetPoint>> curves;
    bool closed = false;
    double uMin = 0.0, uMax = 0.0, vMin = 0.0, vMax = 0.0;
    std::string uName = "x";
    std::string vName = "z";
    // A parabola's width at its top, a hyperbola's between its vertices;
    // -1 for the rest.
    double opening = -1.0;
    double shownTo = 1.0;     // a parabola's last z
    double a = 0.0, p = 0.0;  // a parabola's half-width parameter and height
};

void measure(Figure& figure) {
    // The axes pass through the origin: it is always in the extent.
    for (const auto& curve : figure.curves) {
        for (const SheetPoint& point : curve) {
            figure.uMin = std::min(figure.uMin, point.x);
            figure.uMax = std::max(figure.uMax, point.x);
            figure.vMin = std::min(figure.vMin, point.y);
            figure.vMax = std::max(figure.vMax, point.y);
        }
    }
}

// A figure's extent, in units of the largest parameter; what is smaller
// than any paper shows counts as nothing.
constexpr double kNoExtent = 1e-9;
double figureWidth(const Figure& f) {
    return f.uMax - f.uMin < kNoExtent ? 0.0 : f.uMax - f.uMin;
}
double figureHeight(const Figure& f) {
    return f.vMax - f.vMin < kNoExtent ? 0.0 : f.vMax - f.vMin;
}

// z = p u^2 / (2 a^2) for |u| up to a sqrt 2, with u = t a sqrt 2: the
// plot's z from 0 to 1, or to `shownTo` for a parabola too narrow to read
// at the page's height.
Figure parabola(double a, double p, std::string uName, double shownTo = 1.0) {
    Figure figure;
    figure.uName = std::move(uName);
    figure.shownTo = shownTo;
    figure.a = a;
    figure.p = p;
    const double reach = std::sqrt(shownTo);
    std::vector<SheetPoint> curve;
    for (int i = 0; i <= kCurveSamples; ++i) {
        const double t = reach * (-1.0 + 2.0 * i / kCurveSamples);
        curve.push_back({t * std::abs(a) * kSqrt2, p * t * t});
    }
    figure.curves.push_back(std::move(curve));
    figure.opening = 2 * reach * std::abs(a) * kSqrt2;
    measure(figure);
    return figure;
}

Figure topEllipse(double q, double m) {
    Figure figure;
    figure.closed = true;
    figure.vName = "y";
    std::vector<SheetPoint> curve;
    for (int i = 0; i < kCurveSamples * 2; ++i) {
        const double angle = 2 * std::numbers::pi * i / (kCurveSamples * 2);
        curve.push_back(
            {std::abs(q) * kSqrt2 * std::cos(angle), std::abs(m) * kSqrt2 * std::sin(angle)});
    }
    figure.curves.push_back(std::move(curve));
    measure(figure);
    return figure;
}

// (x/q)^2 - (y/m)^2 = 2: vertices at x = +-q sqrt 2, each branch to |x| of
// kHyperbolaReach times that, where |y| = m sqrt(2 (reach^2 - 1)).
// `shown` narrows |y| below that, for a page too short to hold the whole
// range at a readable scale.
Figure topHyperbola(double q, double m, double shown = 1.0) {
    Figure figure;
    figure.vName = "y";
    const double ratio = shown * std::sqrt(2 * (kHyperbolaReach * kHyperbolaReach - 1));
    const double sides[] = {-1.0, 1.0};
    for (const double side : q == 0.0 ? std::vector<double>{1.0}
                                      : std::vector<double>(std::begin(sides), std::end(sides))) {
        std::vector<SheetPoint> branch;
        for (int i = 0; i <= kCurveSamples; ++i) {
            const double s = ratio * (-1.0 + 2.0 * i / kCurveSamples);  // y / m
            branch.push_back({side * std::abs(q) * std::sqrt(2.0 + s * s), s * std::abs(m)});
        }
        figure.curves.push_back(std::move(branch));
    }
    figure.opening = 2 * std::abs(q) * kSqrt2;  // between the vertices
    measure(figure);
    return figure;
}

// ---- Ticks and their numbers.

// The smallest of 1, 2, 5 times a power of ten not under `least`.
double roundStep(double least) {
    if (!(least > 0.0) || !std::isfinite(least)) {
        return 1.0;
    }
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        if (mantissa * power >= least * (1 - 1e-12)) {
            return mantissa * power;
        }
    }
    return 10.0 * power;
}

// A number as the parameter window writes it: decimal comma, no exponent
// for ordinary sizes.
std::string numberText(double value) {
    if (std::abs(value) < 1e-300) {
        return "0";
    }
    char buffer[64];
    if (std::abs(value) >= 1e15 || std::abs(value) < 1e-6) {
        std::snprintf(buffer, sizeof buffer, "%.3g", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.10f", value);
        std::string text = buffer;
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    }
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// ---- One section in its frame, around the figure's origin at (0, 0).

struct Drawn {
    Content content;
    SheetRect bounds;  // everything drawn, edges included
    double tickStep = 1.0;
};

SheetLine lineOf(LineStyle style, std::vector<SheetPoint> points, bool closed = false) {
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

struct Axis {
    std::vector<SheetLine> pieces;
    std::vector<SheetLine> ticks;
    std::optional<SheetPoint> numberedTick;  // the last one on the figure's side
    double numberedValue = 0.0;
};

// One axis with its ticks every `stepMm`; `horizontal` runs along u (y = 0),
// else along v (x = 0). `low` and `high` are its ends in millimetres along
// it, positive to the right or up; the numbered end is `high` or `low`.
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

// Where an axis's end number may go, top-left corners in order: along a
// horizontal axis under it (over it when the figure lies under), starting
// at the tick or ending there; along a vertical one before the tick, or
// after it.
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

// Where an axis's name goes: past its positive end, on the axis's line.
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

// The figure's curves at `scale` millimetres to its unit, v up the page.
void drawCurves(const Figure& figure, double scale, Content& content) {
    auto at = [&](SheetPoint point) { return SheetPoint{point.x * scale, -point.y * scale}; };
    for (const auto& curve : figure.curves) {
        std::vector<SheetPoint> points;
        points.reserve(curve.size());
        std::transform(curve.begin(), curve.end(), std::back_inserter(points), at);
        content.add(lineOf(LineStyle::Curve, std::move(points), figure.closed));
    }
}

// The two axes with their ticks, their names and the numbers of their last
// ticks. The axes run kAxisBeyond past the figure; the end on the figure's
// side, whose tick is numbered, up to the next tick.
void drawAxes(const Figure& figure, double scale, double stepMm, double step, bool numbered,
              CellCache& cells, Content& content) {
    const std::vector<SheetLine> curves = content.lines;
    auto toTick = [&](double mm, bool up) {
        if (!std::isfinite(stepMm)) {
            return mm;  // no ticks
        }
        const double k = mm / stepMm;
        return (up ? std::ceil(k - 1e-9) : std::floor(k + 1e-9)) * stepMm;
    };
    const double uLow = figure.uMin * scale - kAxisBeyond;
    const double uHigh = toTick(figure.uMax * scale + kAxisBeyond, true);
    const bool numberUp = figure.vMax >= -figure.vMin;
    const double vLow = numberUp ? figure.vMin * scale - kAxisBeyond
                                 : toTick(figure.vMin * scale - kAxisBeyond, false);
    const double vHigh = numberUp ? toTick(figure.vMax * scale + kAxisBeyond, true)
                                  : figure.vMax * scale + kAxisBeyond;
    Axis horizontal = axisWithTicks(true, uLow, uHigh, true, stepMm, step, curves);
    Axis vertical = axisWithTicks(false, vLow, vHigh, numberUp, stepMm, step, curves);
    for (const Axis* axis : {&horizontal, &vertical}) {
        for (const auto* lines : {&axis->pieces, &axis->ticks}) {
            for (const SheetLine& line : *lines) {
                content.add(line);
            }
        }
    }
    // Ink where it adds least to the frame: over the horizontal axis's name
    // (its number is under), after the vertical one's.
    const Sides all{Side::After, Side::Under, Side::Over, Side::Before};
    placeLabel(figure.uName, nameCorners(true, {uHigh, 0.0}, cells.width(figure.uName)),
               {Side::After, numberUp ? Side::Under : Side::Over, Side::Before}, cells, content);
    placeLabel(figure.vName, nameCorners(false, {0.0, -vHigh}, cells.width(figure.vName)), all,
               cells, content);
    for (const auto& [axis, isHorizontal] :
         {std::pair{&horizontal, true}, std::pair{&vertical, false}}) {
        if (numbered && axis->numberedTick) {
            const std::string text = numberText(axis->numberedValue);
            const Sides sides = isHorizontal
                                    ? Sides{Side::Before, Side::Under, Side::Over, Side::After}
                                    : Sides{Side::Over, Side::Under, Side::Before, Side::After};
            placeLabel(
                text, numberCorners(isHorizontal, *axis->numberedTick, cells.width(text), numberUp),
                sides, cells, content);
        }
    }
}

SheetRect boundsOf(const Content& content) {
    SheetRect bounds = content.lineBoxes.front();
    for (const SheetRect& box : content.lineBoxes) {
        bounds = unite(bounds, box);
    }
    for (const BrailleLine& line : content.braille) {
        bounds = unite(bounds, unite(brailleBounds(line), inkBounds(line)));
    }
    return bounds;
}

// The frame's caption in its bottom or top band, as far left as it stands
// clear; else over everything.
void placeCaption(const std::string& caption, CellCache& cells, Content& content) {
    const SheetRect bounds = boundsOf(content);
    const double width = cells.width(caption);
    std::vector<SheetPoint> corners;
    for (const double top : {bounds.bottom - kCellHeight, bounds.top}) {
        for (double left = bounds.left; left + width <= bounds.right; left += 2.0) {
            corners.push_back({left, top});
        }
    }
    for (double lift = 0.0; lift <= 4 * kLinePitch; lift += kLinePitch / 2) {
        corners.push_back({bounds.left, bounds.top - kSeparation - kCellHeight - lift});
    }
    placeLabel(caption, corners, {Side::After, Side::Under, Side::Over, Side::Before}, cells,
               content);
}

// Ticks every round number of units at least kMinTickSpacing apart.
double tickStepAt(double scale, double unit) {
    return roundStep(kMinTickSpacing * unit / scale);
}

// The section in its frame, with ticks every `step` units (0: the least
// round step at this scale).
Drawn drawSection(const Figure& figure, const std::string& caption, bool numbered, double scale,
                  double unit, CellCache& cells, double step = 0.0) {
    Drawn drawn;
    drawCurves(figure, scale, drawn.content);
    const double mmPerUnit = scale / unit;
    drawn.tickStep = std::max(step, tickStepAt(scale, unit));
    if (figureWidth(figure) == 0.0 && figureHeight(figure) == 0.0) {
        // A point: nothing to measure, no ticks.
        drawn.tickStep = 0.0;
        drawAxes(figure, scale, std::numeric_limits<double>::infinity(), 0.0, false, cells,
                 drawn.content);
        placeCaption(caption, cells, drawn.content);
        drawn.bounds = boundsOf(drawn.content);
        return drawn;
    }
    const double stepMm = std::max(kMinTickSpacing, drawn.tickStep * mmPerUnit);
    drawAxes(figure, scale, stepMm, drawn.tickStep, numbered, cells, drawn.content);
    placeCaption(caption, cells, drawn.content);
    drawn.bounds = boundsOf(drawn.content);
    return drawn;
}

void shift(Content& content, double dx, double dy) {
    for (SheetRect& box : content.lineBoxes) {
        box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    }
    for (SheetLine& line : content.lines) {
        for (SheetPoint& point : line.points) {
            point.x += dx;
            point.y += dy;
        }
    }
    for (BrailleLine& line : content.braille) {
        line.origin.x += dx;
        line.origin.y += dy;
        line.ink.x += dx;
        line.ink.y += dy;
    }
}

// ---- The page's layout.

struct Planned {
    Section section = Section::AtY0;
    Figure figure;
    std::string caption;
    bool numbered = true;  // the last ticks' numbers
    // Around the figure, in its frame and its caption, from a first drawing.
    double extraWidth = 0.0, extraHeight = 0.0;
    double scale = 0.0;
    Drawn drawn;
};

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

bool tooNarrow(const Figure& figure, double scale) {
    return figure.opening >= 0.0 && figure.opening * scale < kNarrowestOpening;
}

using Rows = std::vector<std::vector<int>>;  // indices into the planned frames

// The two principal sections at one scale, so that their heights compare,
// unless that would make one of them too narrow to read.
bool shareScale(const std::vector<Planned>& frames, const std::vector<double>& scales) {
    if (frames.size() < 3) {
        return false;
    }
    const double common = std::min(scales[0], scales[1]);
    return !tooNarrow(frames[0].figure, common) && !tooNarrow(frames[1].figure, common);
}

std::vector<double> finalScales(const std::vector<Planned>& frames, std::vector<double> scales) {
    if (shareScale(frames, scales)) {
        scales[0] = scales[1] = std::min(scales[0], scales[1]);
    }
    return scales;
}

// Each frame's room and scale in a row of `width` and `height`: the width
// shared out as the figures would take it at the row's height.
void scalesInRow(const std::vector<Planned>& frames, const std::vector<int>& row, double width,
                 double height, std::vector<double>& rooms, std::vector<double>& scales) {
    std::vector<double> wanted;
    double total = 0.0;
    for (const int i : row) {
        const double s = scaleIn(frames[i], std::numeric_limits<double>::infinity(), height);
        wanted.push_back(frames[i].extraWidth + figureWidth(frames[i].figure) * s);
        total += wanted.back();
    }
    const double room = width - kFrameGap * static_cast<double>(row.size() - 1);
    for (std::size_t k = 0; k < row.size(); ++k) {
        rooms[row[k]] = total > 0.0 ? room * wanted[k] / total : room / row.size();
        scales[row[k]] = scaleIn(frames[row[k]], rooms[row[k]], height);
    }
}

struct Layout {
    Rows rows;
    std::vector<double> heights;  // per row
    std::vector<double> rooms;    // per frame, its width
    std::vector<double> scales;   // per frame
    double score = -1.0;
};

// The least legible figure's legibility; a parabola too narrow to read
// loses to any layout without one.
double scoreOf(const std::vector<Planned>& frames, const std::vector<double>& scales) {
    double worst = std::numeric_limits<double>::infinity();
    bool narrow = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        worst = std::min(worst, legibility(frames[i].figure, scales[i]));
        narrow = narrow || tooNarrow(frames[i].figure, scales[i]);
    }
    return narrow ? worst * 1e-6 : worst;
}

// Of the arrangements and the ways of sharing the height between rows, the
// one whose least legible figure reads best.
Layout bestLayout(const std::vector<Planned>& frames, const std::vector<Rows>& candidates,
                  double width, double height) {
    Layout best;
    auto consider = [&](const Rows& rows, const std::vector<double>& heights) {
        std::vector<double> scales(frames.size(), 1.0), rooms(frames.size(), width);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            scalesInRow(frames, rows[r], width, heights[r], rooms, scales);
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

double frameWidthOf(const Drawn& drawn) {
    return drawn.bounds.right - drawn.bounds.left + 2 * kFramePadding;
}

double frameHeightOf(const Drawn& drawn) {
    return drawn.bounds.bottom - drawn.bounds.top + 2 * kFramePadding;
}

// Draws `planned` at `scale`, smaller until it fits `width` by `height`.
// Draws `planned` as large as fits `width` by `height`. What surrounds a
// figure changes with its scale (the ticks' numbers grow as it shrinks), so
// the scale comes down from the figure alone filling the room until it
// fits, then is narrowed between the last two tries.
void drawToFit(Planned& planned, double width, double height, double unit, CellCache& cells,
               double largest = std::numeric_limits<double>::infinity()) {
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

// What surrounds each figure, from a first drawing of the figure this large
// (millimetres, its longer side).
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

// ---- The key.

std::string figureName(const SheetFacts& facts) {
    return facts.elliptic ? "Paraboloide ellittico" : "Paraboloide iperbolico";
}

std::string parameterText(const SheetFacts& facts) {
    return "q = " + facts.qText + "; m = " + facts.mText + "; p = " + facts.pText;
}

std::string curveWord(const SheetFacts& facts, bool plural) {
    if (facts.p == 0.0) {
        return plural ? "segmenti" : "segmento";
    }
    return plural ? "parabole" : "parabola";
}

std::string topWord(const SheetFacts& facts) {
    if (!facts.elliptic) {
        return "iperbole";
    }
    return std::abs(facts.q) == std::abs(facts.m) ? "circonferenza" : "ellisse";
}

std::string tickText(const std::vector<Planned>& frames) {
    std::vector<const Planned*> ticked;  // a figure that is a point has none
    for (const Planned& planned : frames) {
        if (planned.drawn.tickStep > 0.0) {
            ticked.push_back(&planned);
        }
    }
    if (ticked.empty()) {
        return "nessuna tacca";
    }
    const double first = ticked.front()->drawn.tickStep;
    const bool same = std::all_of(ticked.begin(), ticked.end(), [&](const Planned* planned) {
        return planned->drawn.tickStep == first;
    });
    if (same) {
        return "tacche ogni " + numberText(first);
    }
    std::string text = "tacche ogni";
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        text += std::string(i == 0 ? " " : ", ") + numberText(ticked[i]->drawn.tickStep) + " in " +
                ticked[i]->caption;
    }
    return text;
}

// The key: the surface as the introduction writes it, its values, what the
// frames hold and the symbols.
std::vector<std::string> keyTexts(const SheetFacts& facts, const std::vector<Planned>& frames,
                                  bool shared) {
    std::vector<std::string> key{
        figureName(facts),
        facts.elliptic ? "(x/q)² + (y/m)² = 2z" : "(x/q)² - (y/m)² = 2z",
        parameterText(facts),
    };
    if (facts.elliptic) {
        key.push_back("y = 0 e x = 0 " + curveWord(facts, true) + ", z = 1 " + topWord(facts) +
                      ", altezza p per z");
    } else {
        key.push_back("y = 0 " + curveWord(facts, false) +
                      ", z = 1 iperbole sull'asse x, altezza p per z");
    }
    for (const Planned& planned : frames) {
        if (planned.figure.shownTo < 1.0) {
            key.push_back(planned.caption + " fino a z = " + numberText(planned.figure.shownTo));
        }
    }
    key.push_back("curva spessa, asse sottile, assi staccati dalle curve");
    std::string ticks = tickText(frames);
    if (facts.elliptic) {
        ticks += shared ? ", stessa scala" : ", scale diverse";
    }
    key.push_back(ticks);
    return key;
}

// The key's ink for the teacher, packed in rows over its braille; returns
// the y under it.
double placeKeyInk(std::vector<BrailleLine>& key, std::size_t first, double top) {
    double x = kMargin;
    double baseline = top + kInkAscent;
    for (std::size_t i = first; i < key.size(); ++i) {
        const double width = inkWidth(key[i].text);
        if (x > kMargin && x + width > kPageWidth - kMargin) {
            x = kMargin;
            baseline += kInkLinePitch;
        }
        key[i].ink = {x, baseline};
        x += width + 3 * kInkToInk;
    }
    return baseline + kInkDescent;
}

// The key at the top: its ink, then its braille. Returns the y under it.
double placeKey(const std::vector<std::string>& texts, CellCache& cells, TactileSheet& out) {
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        const auto wrapped = wrapLabel(text, kPageWidth - 2 * kMargin, cells);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    std::vector<BrailleLine> key;
    // Ink first, to learn how tall its band is.
    stackBraille(lines, kMargin, 0.0, cells, key);
    const double inkBottom = placeKeyInk(key, 0, kMargin);
    const double brailleTop = inkBottom + kSeparation;
    for (BrailleLine& line : key) {
        line.origin.y += brailleTop;
    }
    out.keyLines = key.size();
    out.braille.insert(out.braille.end(), key.begin(), key.end());
    return key.empty() ? inkBottom : brailleBounds(key.back()).bottom;
}

// The frames of one row, side by side from `top`, the leftover width
// between them.
void placeRow(const std::vector<Planned>& frames, const std::vector<int>& row, double top,
              double unit, TactileSheet& out) {
    double total = 0.0;
    for (const int i : row) {
        total += frameWidthOf(frames[i].drawn);
    }
    const double content = kPageWidth - 2 * kMargin;
    // Frames that do not leave two blank cells between their captions (odd
    // values with long tick numbers) come closer, but not under kRowGap.
    const double gap = row.size() > 1
                           ? std::max(std::min(kFrameGap, kRowGap),
                                      (content - total) / static_cast<double>(row.size() - 1))
                           : 0.0;
    double left = row.size() > 1 ? kMargin : kMargin + (content - total) / 2;
    for (const int i : row) {
        const Planned& planned = frames[i];
        const Drawn& drawn = planned.drawn;
        const SheetRect box{left, top, left + frameWidthOf(drawn), top + frameHeightOf(drawn)};
        Content placed = drawn.content;
        const double dx = box.left + kFramePadding - drawn.bounds.left;
        const double dy = box.top + kFramePadding - drawn.bounds.top;
        shift(placed, dx, dy);
        out.frames.push_back({planned.section, box, dx, dy, planned.scale / unit, drawn.tickStep});
        out.lines.insert(out.lines.end(), placed.lines.begin(), placed.lines.end());
        out.lines.push_back(lineOf(LineStyle::Frame,
                                   {{box.left, box.top},
                                    {box.right, box.top},
                                    {box.right, box.bottom},
                                    {box.left, box.bottom}},
                                   true));
        out.braille.insert(out.braille.end(), placed.braille.begin(), placed.braille.end());
        left = box.right + gap;
    }
}

// Every length of the figures in units of the largest value, so that no
// square of a large parameter overflows.
double unitOf(const SheetFacts& facts) {
    const double unit = std::max({std::abs(facts.q), std::abs(facts.m), std::abs(facts.p)});
    return unit > 0.0 && std::isfinite(unit) ? unit : 1.0;
}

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

// The largest of 1, 2, 5 times a power of ten not over `most`.
double roundBelow(double most) {
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double mantissa : {5.0, 2.0, 1.0}) {
        if (mantissa * power <= most * (1 + 1e-12)) {
            return mantissa * power;
        }
    }
    return power;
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
    const double shown = std::clamp(spare / (figureHeight(top.figure) * readable), 0.1, 1.0);
    const double q = top.figure.opening / (2 * kSqrt2);
    const double m = top.figure.vMax / std::sqrt(2 * (kHyperbolaReach * kHyperbolaReach - 1));
    top.figure = topHyperbola(q, m, shown);
    drawToFit(top, layout.rooms[index], heightOfRow(layout, index), unit, cells);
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
    // it as drawn at the scale the first layout gave it; the better kept.
    for (int round = 0; round < 2; ++round) {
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
        if (round == 0) {
            for (Planned& planned : frames) {
                planned.extraWidth = std::max(
                    0.0, frameWidthOf(planned.drawn) - figureWidth(planned.figure) * planned.scale);
                planned.extraHeight =
                    std::max(0.0, frameHeightOf(planned.drawn) -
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
}  // namespace

SheetPoint dotCentre(const BrailleLine& line, std::size_t cell, int dot) {
    const int column = dot <= 3 ? 0 : 1;
    const int row = (dot - 1) % 3;
    return {line.origin.x + static_cast<double>(cell) * kCellPitch + column * kDotSpacing,
            line.origin.y + row * kDotSpacing};
}

SheetRect brailleBounds(const BrailleLine& line) {
    return {line.origin.x - kDotRadius, line.origin.y - kDotRadius,
            line.origin.x - kDotRadius + cellsWidth(line.cells.size()),
            line.origin.y - kDotRadius + kCellHeight};
}

SheetRect inkBounds(const BrailleLine& line) {
    return {line.ink.x, line.ink.y - kInkAscent, line.ink.x + inkWidth(line.text),
            line.ink.y + kInkDescent};
}

namespace {
double placedKeyBottom(const TactileSheet& sheet) {
    double bottom = kMargin;
    for (std::size_t i = 0; i < sheet.keyLines; ++i) {
        bottom = std::max(
            {bottom, brailleBounds(sheet.braille[i]).bottom, inkBounds(sheet.braille[i]).bottom});
    }
    return bottom;
}

bool onThePage(const TactileSheet& sheet) {
    const SheetRect page{kMargin, kMargin, kPageWidth - kMargin, kPageHeight - kMargin};
    auto inside = [&](const SheetRect& box) {
        return box.left >= page.left - 1e-6 && box.right <= page.right + 1e-6 &&
               box.top >= page.top - 1e-6 && box.bottom <= page.bottom + 1e-6;
    };
    return std::all_of(sheet.frames.begin(), sheet.frames.end(),
                       [&](const SheetFrame& frame) { return inside(frame.box); });
}

// The sheet with its frames in the best of `candidates`.
TactileSheet sheetIn(const SheetFacts& facts, const std::vector<Rows>& candidates, CellCache& cells,
                     bool numbered = true) {
    const double unit = unitOf(facts);
    std::vector<Planned> frames = plannedFrames(facts, unit);
    for (Planned& planned : frames) {
        planned.numbered = numbered;
    }
    // The key's length depends on the frames' tick steps only through its
    // last lines: laid out below a first key, the frames move down when the
    // final key is taller.
    TactileSheet out;
    double framesTop = placeKey(keyTexts(facts, frames, true), cells, out) + kKeyToFrames;
    Layout layout;
    for (int attempt = 0; attempt < 4; ++attempt) {
        frames = plannedFrames(facts, unit);
        for (Planned& planned : frames) {
            planned.numbered = numbered;
        }
        layout = layoutFrames(frames, candidates, framesTop, unit, cells);
        out = TactileSheet();
        const double keyBottom = placeKey(keyTexts(facts, frames, sharedScale(frames)), cells, out);
        if (keyBottom + kKeyToFrames <= framesTop + 1e-9) {
            break;
        }
        framesTop = keyBottom + kKeyToFrames;
    }

    // The rows from the key down, the paper left over shared out over,
    // between and under them.
    const std::vector<double> heights = rowHeights(layout, frames);
    double used = 0.0;
    for (const double height : heights) {
        used += height;
    }
    const double rows = static_cast<double>(layout.rows.size());
    const double closest = kSeparation + 0.5;  // frames short of paper come this close
    double top = placedKeyBottom(out) + kKeyToFrames;
    double spare = kPageHeight - kMargin - top - used - kRowGap * (rows - 1);
    if (spare < 0.0) {  // the frames drawn a little taller than planned
        const double lift = std::min(-spare, kKeyToFrames - closest);
        top -= lift;
        spare += lift;
    }
    const double band = std::max(spare, 0.0) / (rows + 1);
    const double rowGap =
        spare >= 0.0 || rows < 2 ? kRowGap : std::max(kRowGap + spare / (rows - 1), closest);
    double y = top + band;
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        placeRow(frames, layout.rows[r], y, unit, out);
        y += heights[r] + band + rowGap;
    }
    return out;
}
}  // namespace

TactileSheet buildSheet(const SheetFacts& facts, const BrailleTranslator& braille) {
    CellCache cells(braille);
    const std::vector<Rows> candidates = arrangements(facts.elliptic);
    TactileSheet sheet = sheetIn(facts, candidates, cells);
    // Where what surrounds the figures was misjudged (odd values, long tick
    // numbers), each arrangement in turn until one keeps to the page.
    // Numbers too long for any frame's room lose their place at the ticks.
    for (const bool numbered : {true, false}) {
        for (std::size_t i = 0; i < candidates.size() && !onThePage(sheet); ++i) {
            sheet = sheetIn(facts, {candidates[i]}, cells, numbered);
        }
    }
    return sheet;
}

namespace {
std::string facing(double p, bool plural) {
    if (p > 0.0) {
        return plural ? "rivolte verso l'alto" : "rivolta verso l'alto";
    }
    if (p < 0.0) {
        return plural ? "rivolte verso il basso" : "rivolta verso il basso";
    }
    return plural ? "schiacciate su un segmento" : "schiacciata su un segmento";
}

// What one row of frames holds, left to right.
std::string rowContents(const std::vector<Section>& row, const SheetFacts& facts) {
    std::vector<std::string> parts;
    for (std::size_t k = 0; k < row.size(); ++k) {
        if (row[k] == Section::AtY0 && k + 1 < row.size() && row[k + 1] == Section::AtX0) {
            parts.push_back("le sezioni y = 0 e x = 0, due parabole " + facing(facts.p, true));
            ++k;
        } else if (row[k] == Section::Top) {
            parts.push_back(
                facts.elliptic
                    ? std::string("la sezione z = 1, ") +
                          (topWord(facts) == "circonferenza" ? "una circonferenza" : "un'ellisse")
                    : "la sezione z = 1, i due rami di un'iperbole che tagliano "
                      "l'asse x");
        } else {
            parts.push_back(std::string("la sezione ") +
                            (row[k] == Section::AtY0 ? "y = 0" : "x = 0") + ", una parabola " +
                            facing(facts.p, false));
        }
    }
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        text += (k == 0 ? "" : k + 1 == parts.size() ? " e " : ", ") + parts[k];
    }
    return text;
}
}  // namespace

std::string sheetDescription(const SheetFacts& facts) {
    const TactileSheet sheet = buildSheet(facts, BrailleTranslator());
    // The frames by rows, top to bottom, each row left to right.
    std::vector<std::vector<Section>> rows;
    double rowTop = 0.0;
    for (const SheetFrame& frame : sheet.frames) {
        if (rows.empty() || std::abs(frame.box.top - rowTop) > 1.0) {
            rows.emplace_back();
            rowTop = frame.box.top;
        }
        rows.back().push_back(frame.section);
    }
    std::string text = std::string("Foglio in rilievo del paraboloide ") +
                       (facts.elliptic ? "ellittico" : "iperbolico") + ", " + parameterText(facts) +
                       ". In alto la legenda, con l'equazione, i valori, i simboli e le tacche";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool several = rows[r].size() > 1;
        const std::string where = r == 0 ? "sotto" : r + 1 == rows.size() ? "in fondo" : "poi";
        text += "; " + where + (several ? ", da sinistra, " : " ") + rowContents(rows[r], facts);
    }
    text += ". Ogni riquadro ha i suoi assi con le tacche; le scritte sono in braille.";
    return text;
}

}  // namespace plot
