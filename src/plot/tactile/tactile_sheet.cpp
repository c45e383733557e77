// SPDX-License-Identifier: GPL-3.0-or-later
#include "tactile_sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plot {

namespace {
using namespace sheet;

constexpr double kSqrt2 = std::numbers::sqrt2;
constexpr double kInkLinePitch = 4.0;
constexpr double kInkToBraille = 2.5;  // from the last ink baseline to the dots' top edge
constexpr double kCaptionToBox = 3.0;
constexpr double kAxisOverhang = 5.0;  // axes reach past the figure
constexpr double kAxisNameGap = 2.5;   // from an axis's end to its name's dots
constexpr int kCurveSamples = 240;

double cellsWidth(std::size_t cells) {
    return cells == 0 ? 0.0
                      : static_cast<double>(cells - 1) * kCellPitch + kDotSpacing + kDotDiameter;
}
constexpr double kCellHeight = 2 * kDotSpacing + kDotDiameter;

std::size_t cellsPerLine(double width) {
    return static_cast<std::size_t>((width - kDotSpacing - kDotDiameter) / kCellPitch) + 1;
}

// Splits `text` into lines of at most `maxCells` cells: the whole, or what
// comes before its first comma and what comes after, or else as many
// comma-separated phrases (and, for a phrase too long, words) as fit a line.
std::vector<std::string> wrapLabel(const std::string& text, std::size_t maxCells,
                                   const BrailleTranslator& braille) {
    auto fits = [&](const std::string& line) {
        const auto cells = braille.translate(line);
        return cells && cells->size() <= maxCells;
    };
    if (fits(text)) {
        return {text};
    }
    if (const std::size_t comma = text.find(", "); comma != std::string::npos) {
        const std::string head = text.substr(0, comma + 1);
        const std::string tail = text.substr(comma + 2);
        if (fits(head) && fits(tail)) {
            return {head, tail};
        }
    }
    std::vector<std::string> phrases;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(", ", start);
        end = end == std::string::npos ? text.size() : end + 1;
        phrases.push_back(text.substr(start, end - start));
        start = end < text.size() ? end + 1 : end;
    }
    std::vector<std::string> lines;
    auto place = [&](const std::string& piece) {
        if (!lines.empty() && fits(lines.back() + ' ' + piece)) {
            lines.back() += ' ' + piece;
            return true;
        }
        if (fits(piece)) {
            lines.push_back(piece);
            return true;
        }
        return false;
    };
    for (const std::string& phrase : phrases) {
        if (place(phrase)) {
            continue;
        }
        // Too long for a line of its own: word by word (a single word wider
        // than the page stays whole on its line).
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

// A label from `top` down: its lines in ink, small, then the same lines in
// braille. Returns the y of its lower edge.
double placeLabel(const std::string& text, double left, double top, double width,
                  const BrailleTranslator& braille, TactileSheet& out) {
    const std::vector<std::string> lines = wrapLabel(text, cellsPerLine(width), braille);
    const double firstDotY = top + static_cast<double>(lines.size() - 1) * kInkLinePitch +
                             kInkHeight + kInkToBraille + kDotDiameter / 2;
    double bottom = top;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto cells = braille.translate(lines[i]);
        if (!cells) {
            continue;
        }
        BrailleLine line{lines[i],
                         *cells,
                         {left + kDotDiameter / 2, firstDotY + kLinePitch * i},
                         {left, top + kInkHeight + kInkLinePitch * i}};
        bottom = brailleBounds(line).bottom;
        out.braille.push_back(std::move(line));
    }
    return bottom;
}

// A braille word from (left, top), its dots' outer edges, with its ink twin
// just after it.
void placeName(const std::string& name, double left, double top, const BrailleTranslator& braille,
               TactileSheet& out) {
    const auto cells = braille.translate(name);
    if (!cells) {
        return;
    }
    out.braille.push_back({name,
                           *cells,
                           {left + kDotDiameter / 2, top + kDotDiameter / 2},
                           {left + cellsWidth(cells->size()) + 1.5, top + kCellHeight}});
}

// A section's figure in its own plane, in units of the largest parameter:
// the curves, and the extent the axes must cover.
struct Figure {
    std::vector<std::vector<SheetPoint>> curves;  // u to the right, v up
    bool closed = false;
    double uMin = 0.0, uMax = 0.0, vMin = 0.0, vMax = 0.0;
    const char* uName = "X";
    const char* vName = "Z";
};

// Z = p X^2 / (2 a^2) for |X| up to a sqrt 2, with X = t a sqrt 2.
Figure parabola(double a, double p) {
    Figure figure;
    std::vector<SheetPoint> curve;
    for (int i = 0; i <= kCurveSamples; ++i) {
        const double t = -1.0 + 2.0 * i / kCurveSamples;
        curve.push_back({t * std::abs(a) * kSqrt2, p * t * t});
    }
    figure.curves.push_back(std::move(curve));
    return figure;
}

Figure topEllipse(double q, double m) {
    Figure figure;
    figure.closed = true;
    figure.vName = "Y";
    std::vector<SheetPoint> curve;
    for (int i = 0; i < kCurveSamples * 2; ++i) {
        const double angle = 2 * std::numbers::pi * i / (kCurveSamples * 2);
        curve.push_back(
            {std::abs(q) * kSqrt2 * std::cos(angle), std::abs(m) * kSqrt2 * std::sin(angle)});
    }
    figure.curves.push_back(std::move(curve));
    return figure;
}

// (X/q)^2 - (Y/m)^2 = 2 for |Y| up to `reach`: X = +-q sqrt(2 + (Y/m)^2).
Figure topHyperbola(double q, double m, double reach) {
    Figure figure;
    figure.vName = "Y";
    const double ratio = m == 0.0 ? 0.0 : reach / std::abs(m);
    for (const double side : {-1.0, 1.0}) {
        std::vector<SheetPoint> branch;
        for (int i = 0; i <= kCurveSamples; ++i) {
            const double t = -1.0 + 2.0 * i / kCurveSamples;
            const double y = t * ratio;
            branch.push_back({side * std::abs(q) * std::sqrt(2.0 + y * y), t * reach});
        }
        figure.curves.push_back(std::move(branch));
    }
    return figure;
}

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

// One unit each way for a figure that is a point, so that no scale divides
// by nothing.
double scaleToFit(double width, double height, double availableWidth, double availableHeight) {
    const bool wide = width > 0.0 && std::isfinite(availableWidth / width);
    const bool tall = height > 0.0 && std::isfinite(availableHeight / height);
    if (wide && tall) {
        return std::min(availableWidth / width, availableHeight / height);
    }
    if (wide) {
        return availableWidth / width;
    }
    if (tall) {
        return availableHeight / height;
    }
    return 1.0;
}

SheetLine polyline(LineStyle style, std::vector<SheetPoint> points, bool closed = false) {
    SheetLine line;
    line.style = style;
    line.width = style == LineStyle::Curve  ? kCurveWidth
                 : style == LineStyle::Axis ? kAxisWidth
                                            : kFrameWidth;
    line.dashed = style == LineStyle::Frame;
    line.closed = closed;
    line.points = std::move(points);
    return line;
}

// The figure as large as fits in `room` beside its axes and their names,
// the two axes and their names, and the frame around them, as wide and as
// high as they need (in the middle of the room's width). Returns the frame.
SheetRect placeSection(Section section, Figure figure, double unit, const SheetRect& room,
                       const BrailleTranslator& braille, TactileSheet& out) {
    measure(figure);
    const auto uCells = braille.translate(figure.uName);
    const auto vCells = braille.translate(figure.vName);
    const double uNameWidth = cellsWidth(uCells ? uCells->size() : 0);
    const double vNameWidth = cellsWidth(vCells ? vCells->size() : 0);
    // What lies around the figure, inside the box: the axes' overhang, the
    // horizontal axis's name at its right end, the vertical one's above it.
    // (The axes' ends keep their clearance with their half width.)
    const double left = kClearance + kAxisWidth / 2 + kAxisOverhang;
    const double right = kAxisOverhang + kAxisNameGap + uNameWidth + kClearance;
    const double above = kClearance + kCellHeight + kAxisNameGap + kAxisOverhang;
    const double below = kAxisOverhang + kAxisWidth / 2 + kClearance;
    const double availableWidth = (room.right - room.left) - left - right;
    const double availableHeight = (room.bottom - room.top) - above - below;
    const double width = figure.uMax - figure.uMin;
    const double height = figure.vMax - figure.vMin;
    const double scale = scaleToFit(width, height, availableWidth, availableHeight);
    const double boxWidth = width * scale + left + right;
    const double boxLeft = room.left + ((room.right - room.left) - boxWidth) / 2;
    const SheetRect box{boxLeft, room.top, boxLeft + boxWidth,
                        room.top + height * scale + above + below};
    SheetFrame frame;
    frame.section = section;
    frame.box = box;
    frame.mmPerUnit = scale / unit;
    // The figure in the middle of the room it has.
    frame.originX = box.left + left - figure.uMin * scale;
    frame.originY = box.top + above + figure.vMax * scale;
    auto at = [&](SheetPoint point) {
        return SheetPoint{frame.originX + point.x * scale, frame.originY - point.y * scale};
    };
    for (const auto& curve : figure.curves) {
        std::vector<SheetPoint> points;
        points.reserve(curve.size());
        std::transform(curve.begin(), curve.end(), std::back_inserter(points), at);
        out.lines.push_back(polyline(LineStyle::Curve, std::move(points), figure.closed));
    }
    const SheetPoint axisLeft = at({figure.uMin, 0.0});
    const SheetPoint axisRight = at({figure.uMax, 0.0});
    const SheetPoint axisBottom = at({0.0, figure.vMin});
    const SheetPoint axisTop = at({0.0, figure.vMax});
    out.lines.push_back(polyline(LineStyle::Axis, {{axisLeft.x - kAxisOverhang, axisLeft.y},
                                                   {axisRight.x + kAxisOverhang, axisRight.y}}));
    out.lines.push_back(polyline(LineStyle::Axis, {{axisBottom.x, axisBottom.y + kAxisOverhang},
                                                   {axisTop.x, axisTop.y - kAxisOverhang}}));
    placeName(figure.uName, axisRight.x + kAxisOverhang + kAxisNameGap,
              axisRight.y - kCellHeight / 2, braille, out);
    placeName(figure.vName, axisTop.x - vNameWidth / 2,
              axisTop.y - kAxisOverhang - kAxisNameGap - kCellHeight, braille, out);
    out.lines.push_back(polyline(LineStyle::Frame,
                                 {{box.left, box.top},
                                  {box.right, box.top},
                                  {box.right, box.bottom},
                                  {box.left, box.bottom}},
                                 true));
    out.frames.push_back(frame);
    return box;
}

std::string figureName(const SheetFacts& facts) {
    return facts.elliptic ? "Paraboloide ellittico" : "Paraboloide iperbolico";
}

std::string captionOf(Section section, const SheetFacts& facts) {
    switch (section) {
        case Section::AtY0:
            return "Sezione y = 0";
        case Section::AtX0:
            return "Sezione x = 0";
        case Section::Top:
            break;
    }
    return "Sezione z = 1 (Z = " + facts.pText + ")";
}
// A frame in `room`: its caption, then the section under it, the caption
// moved over the frame's left edge as far as the room lets it.
void placeFrame(Section section, Figure figure, double unit, const SheetRect& room,
                const std::string& caption, const BrailleTranslator& braille, TactileSheet& out) {
    const std::size_t first = out.braille.size();
    const double captionBottom =
        placeLabel(caption, room.left, room.top, room.right - room.left, braille, out);
    const std::size_t end = out.braille.size();
    const SheetRect figureRoom{room.left, captionBottom + kCaptionToBox, room.right, room.bottom};
    const SheetRect box = placeSection(section, std::move(figure), unit, figureRoom, braille, out);
    double widest = 0.0;
    for (std::size_t i = first; i < end; ++i) {
        widest = std::max(widest, cellsWidth(out.braille[i].cells.size()));
    }
    const double shift =
        std::max(0.0, std::min(box.left - room.left, (room.right - room.left) - widest));
    for (std::size_t i = first; i < end; ++i) {
        out.braille[i].origin.x += shift;
        out.braille[i].ink.x += shift;
    }
}
}  // namespace

SheetPoint dotCentre(const BrailleLine& line, std::size_t cell, int dot) {
    const int column = dot <= 3 ? 0 : 1;
    const int row = (dot - 1) % 3;
    return {line.origin.x + static_cast<double>(cell) * kCellPitch + column * kDotSpacing,
            line.origin.y + row * kDotSpacing};
}

SheetRect brailleBounds(const BrailleLine& line) {
    const double r = kDotDiameter / 2;
    return {line.origin.x - r, line.origin.y - r, line.origin.x - r + cellsWidth(line.cells.size()),
            line.origin.y - r + kCellHeight};
}

double topReachY(const RecordedPlot& plot) {
    SurfacePlot set;
    set.setUpProjection(plot.cells);
    const float scaleHeight = static_cast<float>(plot.Incr * SurfacePlot::kScaleWidth);
    const float CX = SurfacePlot::kScaleWidth / 2 + 10;
    const float CY = scaleHeight / 2;
    // The top row of the sampling, t = 0: C3 is exactly 1.
    const double C3 = 1.0;
    const double PQ2 = set.PQ * set.PQ;
    const double PM2 = set.PM * set.PM;
    double reach = 0.0;
    for (int b1 = 0; b1 <= SurfacePlot::kLastDegrees; b1 += SurfacePlot::kStepDegrees) {
        const double cb1 = std::cos(static_cast<double>(set.P1 * static_cast<float>(b1)));
        for (int b2 = 0; b2 <= SurfacePlot::kLastDegrees; b2 += SurfacePlot::kStepDegrees) {
            const double cb2 = std::cos(static_cast<double>(set.P1 * static_cast<float>(b2)));
            const double K = ((PQ2 * PM2) * 2) * C3;
            const double D =
                std::pow(set.PM, 2) * std::pow(cb1, 2) - std::pow(set.PQ, 2) * std::pow(cb2, 2);
            if (!(D > 0.0)) {
                continue;
            }
            const double OA = std::sqrt(K / D);
            const double X = OA * cb1;
            const double Y = OA * cb2;
            const auto offsets =
                SurfacePlot::projection(set.CA, set.SA, set.CB, set.SB, X, Y, set.PP * C3);
            if (!std::isfinite(offsets.M) || !std::isfinite(offsets.N) ||
                std::abs(offsets.M) > CX || std::abs(offsets.N) > CY) {
                continue;
            }
            reach = std::max(reach, std::abs(Y));
        }
    }
    return reach;
}

TactileSheet buildSheet(const SheetFacts& facts, const BrailleTranslator& braille) {
    TactileSheet out;
    const double contentWidth = kPageWidth - 2 * kMargin;
    const std::string title =
        figureName(facts) + ", q " + facts.qText + ", m " + facts.mText + ", p " + facts.pText;
    const double titleBottom = placeLabel(title, kMargin, kMargin, contentWidth, braille, out);

    // Every length of the figures in units of the largest value, so that no
    // square of a large parameter overflows.
    double unit = std::max({std::abs(facts.q), std::abs(facts.m), std::abs(facts.p)});
    if (!(unit > 0.0) || !std::isfinite(unit)) {
        unit = 1.0;
    }
    const double q = facts.q / unit;
    const double m = facts.m / unit;
    const double p = facts.p / unit;
    // Rows of frames: in ellipse mode the two parabolas side by side over
    // the top section.
    using Placed = std::pair<Section, Figure>;
    std::vector<std::vector<Placed>> rows(2);
    rows[0].emplace_back(Section::AtY0, parabola(q, p));
    if (facts.elliptic) {
        Figure atX0 = parabola(m, p);
        atX0.uName = "Y";
        rows[0].emplace_back(Section::AtX0, std::move(atX0));
        rows[1].emplace_back(Section::Top, topEllipse(q, m));
    } else {
        // A plot whose top lies wholly outside its window shows no reach:
        // the branches then go as far along y as the ellipse's would.
        double reach = std::isfinite(facts.topReachY) ? facts.topReachY / unit : 0.0;
        if (!(reach > 0.0)) {
            reach = std::abs(m) * kSqrt2;
        }
        rows[1].emplace_back(Section::Top, topHyperbola(q, m, reach));
    }

    const double areaTop = titleBottom + kClearance;
    const double areaBottom = kPageHeight - kMargin;
    const double rowCount = static_cast<double>(rows.size());
    const double rowHeight = (areaBottom - areaTop - (rowCount - 1) * kClearance) / rowCount;
    double top = areaTop;
    for (auto& row : rows) {
        const double count = static_cast<double>(row.size());
        const double roomWidth = (contentWidth - (count - 1) * kClearance) / count;
        double left = kMargin;
        for (auto& [section, figure] : row) {
            placeFrame(section, std::move(figure), unit,
                       {left, top, left + roomWidth, top + rowHeight}, captionOf(section, facts),
                       braille, out);
            left += roomWidth + kClearance;
        }
        top += rowHeight + kClearance;
    }
    return out;
}

std::string sheetDescription(const SheetFacts& facts) {
    const std::string way = facts.p > 0.0   ? "rivolte verso l'alto"
                            : facts.p < 0.0 ? "rivolte verso il basso"
                                            : "schiacciate su un segmento";
    const std::string wayOne = facts.p > 0.0   ? "rivolta verso l'alto"
                               : facts.p < 0.0 ? "rivolta verso il basso"
                                               : "schiacciata su un segmento";
    std::string text = std::string("Foglio in rilievo del paraboloide ") +
                       (facts.elliptic ? "ellittico" : "iperbolico") + ", q " + facts.qText +
                       ", m " + facts.mText + ", p " + facts.pText + ": ";
    const std::string top = "la sezione z = 1 (Z = " + facts.pText + "), ";
    if (facts.elliptic) {
        const bool round = std::abs(facts.q) == std::abs(facts.m);
        text += "le sezioni y = 0 e x = 0, due parabole " + way + ", e " + top +
                (round ? "una circonferenza" : "un'ellisse");
    } else {
        text +=
            "la sezione y = 0, una parabola " + wayOne + ", e " + top + "i due rami di un'iperbole";
    }
    text += ", ciascuna nel suo riquadro con i due assi, e le scritte in braille.";
    return text;
}

}  // namespace plot
