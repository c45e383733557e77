// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "rgb.h"

namespace platform {

// The sixteen numbered colours of the drawing calls.
inline constexpr int kPaletteColours = 16;
inline constexpr std::array<Rgb, kPaletteColours> kPalette{{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

// Numbers outside 0..15 (the plot's colour counter runs free between two
// checks of the parameter window) take the entry of the number modulo 16,
// negative numbers included: -1 is entry 15.
constexpr Rgb paletteColour(int number) {
    const int entry = ((number % kPaletteColours) + kPaletteColours) % kPaletteColours;
    return kPalette[static_cast<std::size_t>(entry)];
}

}  // namespace platform
