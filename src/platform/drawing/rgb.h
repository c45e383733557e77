// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// A 24-bit colour as the program's drawing calls name it.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    // Opaque 0xAARRGGBB, the layout of a 32-bit QImage scanline.
    constexpr std::uint32_t argb() const {
        return 0xff000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    }
    // Opaque red, green, blue, alpha in memory order, read as one little-endian
    // word: the layout of a canvas's ImageData.
    constexpr std::uint32_t rgbaBytes() const {
        return 0xff000000u | (std::uint32_t{blue} << 16) | (std::uint32_t{green} << 8) | red;
    }
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kPureRed{255, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

}  // namespace platform
