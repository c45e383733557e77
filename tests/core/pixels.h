// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A drawing into plain pixels for the core's tests: a white buffer of the
// client area's device size, the pixel target over it, and its digest.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing/pixel_target.h"
#include "sha256.h"

namespace check {

struct Pixels {
    Pixels(int logicalWidth, int logicalHeight, double ratio) : target(platform::kWhite) {
        const int width = platform::PixelTarget::devicePixels(logicalWidth, ratio);
        const int height = platform::PixelTarget::devicePixels(logicalHeight, ratio);
        bits.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                    platform::kWhite.argb());
        target.setPixels({bits.data(), width, height, width});
        target.setClientArea(logicalWidth, logicalHeight, ratio);
    }

    // SHA-256 of the pixels row by row, each 0xAARRGGBB in little-endian
    // order: the bytes of a 32-bit QImage's scanlines on this machine.
    std::string digest() const {
        Sha256 hash;
        for (const std::uint32_t p : bits) {
            const std::uint8_t bytes[4] = {
                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
            hash.add(bytes, 4);
        }
        return hash.hex();
    }

    int width() const { return target.pixels().width; }
    int height() const { return target.pixels().height; }
    std::uint32_t at(int x, int y) const { return bits[static_cast<std::size_t>(y * width() + x)]; }

    std::vector<std::uint32_t> bits;
    platform::PixelTarget target;
};

}  // namespace check
