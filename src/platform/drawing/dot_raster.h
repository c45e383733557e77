// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A 32-bit pixel buffer seen from outside: the scanlines of a QImage, or a
// plain array in tests and benchmarks. stride counts pixels, not bytes.
struct PixelView {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// The pixels a filled disc of `diameter` device pixels covers, as one span per
// row, worked out once per diameter so that a dot costs a few stores.
//
// A pixel (i, j) covers [i, i+1) x [j, j+1); it belongs to the disc when its
// centre lies within diameter/2 of the disc's centre. Odd discs are centred
// on the middle of the pixel that holds the point, even discs on the pixel
// corner nearest to it, so a disc of diameter 1 is exactly that one pixel and
// a disc of diameter 2 is the 2 x 2 block around the nearest corner.
class DotStamp {
public:
    explicit DotStamp(int diameter);

    int diameter() const { return diameter_; }

    // Paints the disc for a point at device position (px, py), clipped to the
    // buffer. Non-finite or far-away positions paint nothing.
    void paint(const PixelView& view, double px, double py, std::uint32_t argb) const;

private:
    struct Span {
        int dy;
        int x0;
        int x1;  // inclusive
    };
    int diameter_;
    std::vector<Span> spans_;
};

}  // namespace platform
