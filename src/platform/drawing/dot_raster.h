// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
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

    // Lays the disc out for buffers whose rows are `stride` pixels apart:
    // each of its pixels as one offset from the anchor. Buffers of another
    // stride are painted too, a row at a time.
    void layOutFor(std::ptrdiff_t stride);

    // Paints the disc for a point at device position (px, py), clipped to the
    // buffer. Non-finite or far-away positions paint nothing. Inline, with
    // no clipping for a disc wholly inside a buffer it is laid out for: a
    // plot stamps fifty thousand.
    void paint(const PixelView& view, double px, double py, std::uint32_t word) const {
        constexpr double kLimit = 1.0e9;  // and the casts below stay in range
        if (!(px > -kLimit && px < kLimit && py > -kLimit && py < kLimit)) {
            return;
        }
        const int ax = static_cast<int>(std::floor(px + anchorShift_));
        const int ay = static_cast<int>(std::floor(py + anchorShift_));
        if (ax + first_ < 0 || ax + last_ >= view.width || ay + first_ < 0 ||
            ay + last_ >= view.height || view.stride != stride_) {
            paintClipped(view, ax, ay, word);
            return;
        }
        // One flat loop of stores: in WebAssembly a loop per row costs as
        // much again as the stores.
        std::uint32_t* const anchor = view.bits + ay * view.stride + ax;
        for (const std::ptrdiff_t offset : offsets_) {
            anchor[offset] = word;
        }
    }

private:
    void paintClipped(const PixelView& view, int ax, int ay, std::uint32_t word) const;

    struct Span {
        int dy;
        int x0;
        int x1;  // inclusive
    };
    int diameter_;
    // The anchor pixel is floor(position + anchorShift_): the pixel holding
    // the point for an odd disc, the one right of and below its nearest
    // corner for an even one.
    double anchorShift_;
    int first_;  // the disc's first and last offsets from the anchor, both ways
    int last_;
    std::vector<Span> spans_;
    std::ptrdiff_t stride_ = 0;  // what offsets_ is laid out for; 0: nothing yet
    std::vector<std::ptrdiff_t> offsets_;
};

}  // namespace platform
