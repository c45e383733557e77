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
