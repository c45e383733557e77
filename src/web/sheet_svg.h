// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "plot/tactile/tactile_sheet.h"

namespace web {

// The sheet in relief as one A4 page of SVG, in millimetres from the page's
// top-left corner as the sheet is: its lines, its braille dots at the
// standard cell geometry and the ink for the teacher, black on white.
std::string sheetSvg(const plot::TactileSheet& sheet);

}  // namespace web
