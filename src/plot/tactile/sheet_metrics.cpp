// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_metrics.h"

namespace plot {
namespace tactile {

namespace {
// Liberation Sans's advance widths, in ems (the metrics it shares with
// Arial); anything else counts as wide.
double inkAdvance(unsigned char c) {
    // All digits share one advance, so a number's width depends only on its length and its signs.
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

}  // namespace

// From the first cell's left column to the last one's there are `cells - 1` pitches; the last cell
// adds its second column and a dot's width. Zero is handled apart because the unsigned `cells - 1`
// would wrap around.
double cellsWidth(std::size_t cells) {
    return cells == 0 ? 0.0
                      : static_cast<double>(cells - 1) * kCellPitch + kDotSpacing + kDotDiameter;
}

std::size_t cellsPerLine(double width) {
    return width < kDotSpacing + kDotDiameter
               ? 0
               : static_cast<std::size_t>((width - kDotSpacing - kDotDiameter) / kCellPitch) + 1;
}

double inkWidth(const std::string& text) {
    double ems = 0.0;
    for (const char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // pass for ASCII below.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a UTF-8 continuation: its character is counted once
        }
        // A character beyond ASCII counts 0.6 em at its lead byte: "è" is two bytes but adds 0.6
        // once. "z = 1" comes to 0.5 + 0.278 + 0.6 + 0.278 + 0.556 = 2.212 ems.
        ems += byte < 0x80 ? inkAdvance(byte) : 0.6;
    }
    return ems * kInkEm * kInkWidthMargin;
}

}  // namespace tactile

using namespace tactile;

// Dots 1 to 3 run down the left column and 4 to 6 down the right: dot 5 gives column 1, row 1.
// `dot` must be within 1 to 6.
SheetPoint dotCentre(const BrailleLine& line, std::size_t cell, int dot) {
    const int column = dot <= 3 ? 0 : 1;
    const int row = (dot - 1) % 3;
    return {line.origin.x + static_cast<double>(cell) * kCellPitch + column * kDotSpacing,
            line.origin.y + row * kDotSpacing};
}

// Covers whole cells whichever dots are raised, so clearances do not depend on the letters.
SheetRect brailleBounds(const BrailleLine& line) {
    return {line.origin.x - kDotRadius, line.origin.y - kDotRadius,
            line.origin.x - kDotRadius + cellsWidth(line.cells.size()),
            line.origin.y - kDotRadius + kCellHeight};
}

// The box leaves out kInkMargin; callers that need it add it to their limit.
SheetRect inkBounds(const BrailleLine& line) {
    return {line.ink.x, line.ink.y - kInkAscent, line.ink.x + inkWidth(line.text),
            line.ink.y + kInkDescent};
}

}  // namespace plot
