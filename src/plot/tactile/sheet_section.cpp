// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_section.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "sheet_axes.h"
#include "sheet_numbers.h"

namespace plot::tactile {

namespace {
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

// Where an axis ends past the figure on one side (`sign` +1 toward larger
// u or v, -1 toward smaller), in millimetres along it: just past the
// figure, or, where the curve meets the axis near that end, far enough for
// a piece a finger finds beyond the break.
double axisEnd(const Figure& figure, double scale, bool horizontal, double sign) {
    const double extent = horizontal ? (sign > 0 ? figure.uMax : figure.uMin)
                                     : (sign > 0 ? figure.vMax : figure.vMin);
    double end = sign * extent * scale + kAxisPastFigure;
    const double reach = kSeparation + kAxisWidth / 2 + kCurveWidth / 2;
    for (const auto& curve : figure.curves) {
        for (const SheetPoint& point : curve) {
            const double along = sign * (horizontal ? point.x : point.y) * scale;
            const double across = (horizontal ? point.y : point.x) * scale;
            if (std::abs(across) < reach) {
                const double clear = along + std::sqrt(reach * reach - across * across);
                end = std::max(end, clear + kShortestAxisPiece + 2 * kAxisSampling);
            }
        }
    }
    return sign * end;
}

// The two axes with their ticks, their names and the numbers of their last
// ticks, each axis ending where axisEnd says.
void drawAxes(const Figure& figure, double scale, double stepMm, double step, bool numbered,
              CellCache& cells, Content& content) {
    const std::vector<SheetLine> curves = content.lines;
    const bool numberUp = figure.vMax >= -figure.vMin;
    // The numbered end runs on, a tick at a time, until it has a tick of
    // its own clear of the curve.
    auto withTick = [&](bool isHorizontal, double low, double high, bool numberHigh) {
        if (std::isfinite(stepMm)) {
            // To the first tick level with the figure's end or past it.
            const double sign = numberHigh ? 1.0 : -1.0;
            double& end = numberHigh ? high : low;
            const double extent = sign * (end - sign * kAxisPastFigure) - kTickWidth;
            end = sign * std::max(sign * end, std::ceil(extent / stepMm - 1e-9) * stepMm);
        }
        Axis axis = axisWithTicks(isHorizontal, low, high, numberHigh, stepMm, step, curves);
        for (int more = 0; more < 4 && std::isfinite(stepMm) && !axis.numberedTick; ++more) {
            double& end = numberHigh ? high : low;
            const double sign = numberHigh ? 1.0 : -1.0;
            end = sign * ((std::floor(sign * end / stepMm + 1e-9) + 1) * stepMm + kTickWidth);
            axis = axisWithTicks(isHorizontal, low, high, numberHigh, stepMm, step, curves);
        }
        return std::pair{axis, numberHigh ? high : low};
    };
    const double uLow = axisEnd(figure, scale, true, -1.0);
    auto [horizontal, uHigh] = withTick(true, uLow, axisEnd(figure, scale, true, 1.0), true);
    const double vLow = axisEnd(figure, scale, false, -1.0);
    const double vHighEnd = axisEnd(figure, scale, false, 1.0);
    auto [vertical, vNumbered] = withTick(false, vLow, vHighEnd, numberUp);
    const double vHigh = numberUp ? vNumbered : vHighEnd;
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
}  // namespace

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

double tickStepAt(double scale, double unit) {
    return roundStep(kMinTickSpacing * unit / scale);
}

Drawn drawSection(const Figure& figure, const std::string& caption, bool numbered, double scale,
                  double unit, CellCache& cells, double step) {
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

double frameWidthOf(const Drawn& drawn) {
    return drawn.bounds.right - drawn.bounds.left + 2 * kFramePadding;
}

double frameHeightOf(const Drawn& drawn) {
    return drawn.bounds.bottom - drawn.bounds.top + 2 * kFramePadding;
}

}  // namespace plot::tactile
