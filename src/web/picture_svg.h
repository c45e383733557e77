// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/drawing/picture.h"
#include "platform/drawing/rgb.h"

namespace web {

// The picture as a standalone SVG document of its frame's size, one logical
// pixel a CSS pixel: the background, then each mark in drawing order as a
// true disc or a line with round ends. Dots a later dot covers are left out.
std::string pictureSvg(platform::Picture picture, platform::Rgb background);

}  // namespace web
