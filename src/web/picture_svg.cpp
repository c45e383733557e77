// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_svg.h"

#include <cstdio>

namespace web {

namespace {
// Dots that a later one covers to within a tenth of a device pixel.
constexpr double kHiddenToleranceDevicePixels = 0.1;

// The buffer holds exactly "#", six hex digits and the terminator, so each channel must lie within
// 0 to 255.
std::string hex(platform::Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// Fixed notation guarantees a decimal point, so trimming zeros cannot eat into the whole part:
// 100.0000 becomes "100." and then "100". A tiny negative value such as -0.00001 rounds to
// "-0.0000" and comes out as "0".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}
}  // namespace

std::string pictureSvg(platform::Picture picture, platform::Rgb background) {
    // Mark coordinates are logical pixels, so the tolerance is divided by the ratio: at 2 device
    // pixels per logical one it is 0.05. Dropping comes first so that the reserve and the loop see
    // only the remaining marks.
    platform::dropHiddenDots(picture, kHiddenToleranceDevicePixels / picture.area.devicePixelRatio);
    const std::string width = std::to_string(picture.area.width);
    const std::string height = std::to_string(picture.area.height);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
        "\">\n<title>Paraboloide</title>\n<rect width=\"" + width + "\" height=\"" + height +
        "\" fill=\"" + hex(background) + "\"/>\n";
    // 48 bytes a mark is only an estimate; longer elements just make the string grow again.
    svg.reserve(svg.size() + picture.marks.size() * 48);
    // SVG paints later elements over earlier ones, so the marks must be written in their stored
    // order.
    for (const platform::PictureMark& mark : picture.marks) {
        if (mark.kind == platform::PictureMark::Kind::Dot) {
            // A mark's width is the dot's diameter: width 3 gives radius 1.5.
            svg += "<circle cx=\"" + number(mark.x1) + "\" cy=\"" + number(mark.y1) + "\" r=\"" +
                   number(mark.width / 2) + "\" fill=\"" + hex(mark.colour) + "\"/>\n";
        } else {
            svg += "<line x1=\"" + number(mark.x1) + "\" y1=\"" + number(mark.y1) + "\" x2=\"" +
                   number(mark.x2) + "\" y2=\"" + number(mark.y2) + "\" stroke=\"" +
                   hex(mark.colour) + "\" stroke-width=\"" + number(mark.width) +
                   "\" stroke-linecap=\"round\"/>\n";
        }
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace web
