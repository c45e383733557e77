// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_svg.h"

#include <cstdio>

namespace web {

namespace {
// Four decimals at most, with trailing zeros and a bare point removed: 12.5000 gives "12.5" and
// 210.0000 gives "210". Small negatives that round to zero lose their sign.
std::string mm(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// Each input character is looked at once, so the ampersands of the entities written here are not
// escaped again. Quotation marks pass unchanged, which is fine for element content but would not
// do inside an attribute.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Expects at least one point; sheetSvg() skips lines without any. A closed line becomes a polygon,
// which joins its last point to the first by itself, so the first need not be repeated.
std::string lineElement(const plot::SheetLine& line) {
    std::string points;
    for (const plot::SheetPoint& point : line.points) {
        points += (points.empty() ? "" : " ") + mm(point.x) + "," + mm(point.y);
    }
    // The caps as the desktop's print: round at the ends of a curve, square
    // cut on axes, ticks and the frames' dashes.
    const bool round = !line.dashed && line.style == plot::LineStyle::Curve;
    std::string element = std::string(line.closed ? "<polygon" : "<polyline") + " points=\"" +
                          points + "\" stroke-width=\"" + mm(line.width) + "\"";
    // Leaving the attribute out gives SVG's default butt cap, the square cut. On dashed lines a
    // round cap would also lengthen every dash and eat into the gaps.
    if (round) {
        element += " stroke-linecap=\"round\"";
    }
    if (line.dashed) {
        element += " stroke-dasharray=\"" + mm(plot::sheet::kFrameDash) + " " +
                   mm(plot::sheet::kFrameDash) + "\"";
    }
    return element + "/>\n";
}
}  // namespace

std::string sheetSvg(const plot::TactileSheet& sheet) {
    namespace s = plot::sheet;
    // The same numbers serve as the size in millimetres and as the viewBox, so one user unit is
    // one millimetre and sheet coordinates are written without conversion.
    const std::string width = mm(s::kPageWidth), height = mm(s::kPageHeight);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      width + "mm\" height=\"" + height + "mm\" viewBox=\"0 0 " + width + " " +
                      height + "\">\n<title>Paraboloide in rilievo</title>\n<rect width=\"" +
                      width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
    // Colour, fill and joins are set once on the group and inherited, leaving each line element to
    // state only its width, caps and dashes.
    svg += "<g id=\"linee\" fill=\"none\" stroke=\"#000000\" stroke-linejoin=\"round\">\n";
    for (const plot::SheetLine& line : sheet.lines) {
        if (!line.points.empty()) {
            svg += lineElement(line);
        }
    }
    svg += "</g>\n<g id=\"braille\" fill=\"#000000\">\n";
    const std::string radius = mm(s::kDotDiameter / 2);
    for (const plot::BrailleLine& line : sheet.braille) {
        for (std::size_t cell = 0; cell < line.cells.size(); ++cell) {
            for (int dot = 1; dot <= 6; ++dot) {
                // Dot n is bit n - 1 of the cell: a value of 19 is 1 + 2 + 16, so dots 1, 2 and 5
                // are raised. A blank cell draws nothing, yet still counts in the index passed to
                // dotCentre().
                if (line.cells[cell] & (1 << (dot - 1))) {
                    const plot::SheetPoint centre = plot::dotCentre(line, cell, dot);
                    svg += "<circle cx=\"" + mm(centre.x) + "\" cy=\"" + mm(centre.y) +
                           "\" r=\"" + radius + "\"/>\n";
                }
            }
        }
    }
    // SVG's font-size is the em, not the height of capitals, so the wanted capital height is
    // divided by the face's capital height per em. The ratio holds for the named font; a
    // substitute may come out a little taller or shorter.
    svg += "</g>\n<g id=\"inchiostro\" fill=\"#000000\" font-family=\"Liberation Sans\" "
           "font-size=\"" + mm(s::kInkHeight / s::kInkCapHeightPerEm) + "\">\n";
    for (const plot::BrailleLine& line : sheet.braille) {
        // SVG places y at the text's baseline, so line.ink is used here as the left end of the
        // baseline.
        svg += "<text x=\"" + mm(line.ink.x) + "\" y=\"" + mm(line.ink.y) + "\">" +
               escaped(line.text) + "</text>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace web
