// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "plot/core/plot_record.h"
#include "plot/tactile/braille.h"

namespace plot {

// A sheet to read by touch (swell paper or an embosser): a key, then the
// plot's principal sections and its top section, each in a frame of its own,
// with labels in braille and, small, in ink for the teacher. Black on white;
// every length in millimetres from the page's top-left corner, y downwards.
namespace sheet {
constexpr double kPageWidth = 210.0;  // A4 portrait
constexpr double kPageHeight = 297.0;
constexpr double kMargin = 10.0;
// Standard braille cell geometry.
constexpr double kDotDiameter = 1.5;
constexpr double kDotSpacing = 2.5;  // between dot centres within a cell
constexpr double kCellPitch = 6.2;   // between the same dot of adjacent cells
constexpr double kLinePitch = 10.0;  // between braille lines
// The three line styles a finger tells apart, and the ticks on the axes.
constexpr double kCurveWidth = 1.9;
constexpr double kAxisWidth = 0.5;
constexpr double kFrameWidth = 0.5;  // dashed
constexpr double kFrameDash = 3.0;   // dash and gap
constexpr double kTickWidth = kAxisWidth;
constexpr double kTickLength = 4.0;      // across its axis
constexpr double kMinTickSpacing = 6.0;  // a finger counts ticks this far apart
// Edge to edge: two distinct lines that neither meet nor cross, and braille
// and anything else (a line, other braille, ink). Closer, they read as one.
constexpr double kSeparation = 3.0;
// Two braille labels on one row, nearest dot centre to nearest dot centre:
// two blank cells, so that a finger does not read them as one phrase.
constexpr double kLabelsOnOneRow = 16.0;
// The ink labels: their capitals' height, and what share of the font's em
// Liberation Sans's capitals take.
constexpr double kInkHeight = 3.0;
constexpr double kInkCapHeightPerEm = 0.72;
}  // namespace sheet

struct SheetPoint {
    double x = 0.0, y = 0.0;
};

enum class LineStyle { Curve, Axis, Frame, Tick };

struct SheetLine {
    LineStyle style = LineStyle::Curve;
    double width = sheet::kCurveWidth;
    bool dashed = false;
    bool closed = false;  // the last point joins the first
    std::vector<SheetPoint> points;
};

// One line of braille and its ink twin: the braille's first cell has its
// dot 1 at `origin`; the ink's baseline starts at `ink`.
struct BrailleLine {
    std::string text;
    std::vector<BrailleCell> cells;
    SheetPoint origin;
    SheetPoint ink;
};

// The centre of one dot of a line's cell (`dot` 1 to 6).
SheetPoint dotCentre(const BrailleLine& line, std::size_t cell, int dot);
// A braille line's extent: its dots' outer edges.
struct SheetRect {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};
SheetRect brailleBounds(const BrailleLine& line);
// Where a line's ink may reach: its advance from the baseline's start, and
// the font's ascent and descent (Liberation Sans at the ink's size).
SheetRect inkBounds(const BrailleLine& line);

enum class Section { AtY0, AtX0, Top };

// Where a section's figure is drawn: a point (u, v) of its plane (u to the
// right, v up; x and z, y and z, or x and y) lies at
// (originX + u * mmPerUnit, originY - v * mmPerUnit). One scale for both
// axes: a circle stays round. Ticks every `tickStep` units on both axes.
struct SheetFrame {
    Section section = Section::AtY0;
    SheetRect box;  // the dashed frame
    double originX = 0.0, originY = 0.0, mmPerUnit = 1.0;
    double tickStep = 1.0;
};

// What the sheet is drawn from: the last plot's surface, and how the
// parameter window writes its values. The viewing angles play no part: the
// sections are the surface's.
struct SheetFacts {
    bool elliptic = true;
    double q = 0.0, m = 0.0, p = 0.0;
    std::string qText, mText, pText;  // with a decimal comma
};

struct TactileSheet {
    std::vector<SheetLine> lines;
    std::vector<BrailleLine> braille;
    std::vector<SheetFrame> frames;
    // The key at the top: the first `keyLines` of `braille`.
    std::size_t keyLines = 0;
};

// The whole sheet. Labels the table cannot write are left out.
TactileSheet buildSheet(const SheetFacts& facts, const BrailleTranslator& braille);

// What the sheet holds, as the screen reader says it: one sentence, of
// `sheet` as built from `facts`, or of a sheet built for the purpose.
std::string sheetDescription(const SheetFacts& facts, const TactileSheet& sheet);
std::string sheetDescription(const SheetFacts& facts);

}  // namespace plot
