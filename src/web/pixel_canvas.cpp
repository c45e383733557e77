// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_canvas.h"

#include <algorithm>

namespace web {

PixelCanvas::PixelCanvas(platform::Rgb background)
    : target_(background, platform::PixelOrder::Rgba8888) {
    // Gives the target a real one-pixel buffer before the first setClientArea().
    grow(1, 1);
}

void PixelCanvas::setClientArea(int logicalWidth, int logicalHeight, double devicePixelRatio) {
    // Written as a negation so that NaN falls back to 1 as well as zero and negative ratios.
    if (!(devicePixelRatio > 0.0)) {
        devicePixelRatio = 1.0;
    }
    // This comparison must precede target_.setClientArea(), which receives the new ratio.
    if (devicePixelRatio != target_.devicePixelRatio()) {
        // Another density: the old pixels no longer sit where the user scale
        // puts them. The desktop resamples them; here the page starts afresh.
        target_.clear();
    }
    target_.setClientArea(logicalWidth, logicalHeight, devicePixelRatio);
    grow(target_.deviceWidth(), target_.deviceHeight());
}

// Neither dimension ever shrinks: a buffer of 800 by 600 asked for 600 by 900 becomes 800 by 900.
void PixelCanvas::grow(int width, int height) {
    if (width <= bufferWidth_ && height <= bufferHeight_) {
        return;
    }
    const int newWidth = std::max(width, bufferWidth_);
    const int newHeight = std::max(height, bufferHeight_);
    std::vector<std::uint32_t> grown(static_cast<std::size_t>(newWidth) * newHeight,
                                     target_.word(target_.background()));
    // Rows are copied one at a time because a wider buffer starts each row at a different offset.
    for (int y = 0; y < bufferHeight_; ++y) {
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * bufferWidth_, bufferWidth_,
                    grown.begin() + static_cast<std::ptrdiff_t>(y) * newWidth);
    }
    pixels_ = std::move(grown);
    bufferWidth_ = newWidth;
    bufferHeight_ = newHeight;
    // The target was given a raw pointer into the old vector, so it needs the new address and
    // stride before anything else is drawn.
    target_.setPixels({pixels_.data(), bufferWidth_, bufferHeight_, bufferWidth_});
    target_.changedAll();
}

// Packs the rows without the buffer's surplus columns. For a client 3 pixels wide in a buffer 5
// wide, rows are read from pixels 0, 5, 10 and written at bytes 0, 12, 24. The buffer must cover
// the client area, which grow() ensures in setClientArea().
std::vector<std::uint8_t> PixelCanvas::clientBytes() const {
    const int width = deviceWidth();
    const int height = deviceHeight();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(
            pixels_.data() + static_cast<std::size_t>(y) * bufferWidth_);
        std::copy_n(row, static_cast<std::size_t>(width) * 4,
                    out.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    }
    return out;
}

}  // namespace web
