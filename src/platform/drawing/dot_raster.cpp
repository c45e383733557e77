// SPDX-License-Identifier: GPL-3.0-or-later
#include "dot_raster.h"

#include <algorithm>
#include <cmath>

namespace platform {

DotStamp::DotStamp(int diameter)
    : diameter_(std::max(1, diameter)),
      anchorShift_(diameter_ % 2 == 1 ? 0.0 : 0.5),
      first_(-(diameter_ / 2)),
      last_(first_ + diameter_ - 1) {
    const int d = diameter_;
    const int first = first_;
    // Offsets are relative to the anchor pixel; an odd disc's centre is the
    // anchor's middle (0.5), an even disc's the anchor's top-left corner (0).
    const double centre = (d % 2 == 1) ? 0.5 : 0.0;
    // Squared distances avoid a root. For diameter 4 the limit is 4: a corner pixel's centre lies
    // at (1.5, 1.5), which gives 4.5, so the corners are left out and the top row covers offsets
    // -1 to 0.
    const double r2 = (d / 2.0) * (d / 2.0);
    for (int dy = first; dy < first + d; ++dy) {
        const double cy = dy + 0.5 - centre;
        // Starts as an empty span, past either end, so that min and max take the first covered
        // pixel as it is.
        int x0 = first + d;
        int x1 = first - 1;
        for (int dx = first; dx < first + d; ++dx) {
            const double cx = dx + 0.5 - centre;
            if (cx * cx + cy * cy <= r2) {
                x0 = std::min(x0, dx);
                x1 = std::max(x1, dx);
            }
        }
        if (x0 <= x1) {
            spans_.push_back({dy, x0, x1});
        }
    }
}

// For diameter 2 and a stride of 100 the offsets are -101, -100, -1 and 0. They hold for that
// stride alone.
void DotStamp::layOutFor(std::ptrdiff_t stride) {
    if (stride == stride_) {
        return;
    }
    stride_ = stride;
    offsets_.clear();
    for (const Span& s : spans_) {
        for (int dx = s.x0; dx <= s.x1; ++dx) {
            offsets_.push_back(s.dy * stride + dx);
        }
    }
}

void DotStamp::paintClipped(const PixelView& view, int ax, int ay, std::uint32_t word) const {
    for (const Span& s : spans_) {
        const int y = ay + s.dy;
        if (y < 0 || y >= view.height) {
            continue;
        }
        // A row wholly left or right of the buffer ends with x0 above x1, and the loop stores
        // nothing.
        const int x0 = std::max(0, ax + s.x0);
        const int x1 = std::min(view.width - 1, ax + s.x1);
        std::uint32_t* row = view.bits + y * view.stride;
        for (int x = x0; x <= x1; ++x) {
            row[x] = word;
        }
    }
}

}  // namespace platform
