// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing core's pixels with no Qt: lines as the desktop paints them,
// and the pixel target that maps user units onto the pixels.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "platform/drawing/line_raster.h"
#include "platform/drawing/pixel_target.h"

namespace {
constexpr std::uint32_t kPaper = 0xffffffffu;
constexpr std::uint32_t kInk = 0xff000000u;
constexpr int kSide = 12;

struct Buffer {
    Buffer(int width, int height)
        : pixels(static_cast<std::size_t>(width * height), kPaper),
          view{nullptr, width, height, width} {
        view.bits = pixels.data();
    }
    std::vector<std::uint32_t> pixels;
    platform::PixelView view;

    // The buffer as rows of '#' for ink and '.' for paper.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int y = 0; y < view.height; ++y) {
            std::string row;
            for (int x = 0; x < view.width; ++x) {
                row += pixels[static_cast<std::size_t>(y * view.width + x)] == kInk ? '#' : '.';
            }
            out.push_back(row);
        }
        return out;
    }
    int inked() const {
        int count = 0;
        for (const std::uint32_t p : pixels) {
            count += p == kInk;
        }
        return count;
    }
};
}  // namespace

// Pictures QPainter paints for the same lines (round caps, no antialiasing,
// a 12 x 12 image at the ratio). Ends and sides through pixel centres show
// the raster engine's rounding: a row narrower at one end than the other.
CORE_TEST(linesAsTheDesktopPaintsThem) {
    const struct {
        const char* name;
        double ratio;
        int pen;
        double x1, y1, x2, y2;
        std::vector<std::string> picture;
    } rows[] = {
        {"pen 2, ends on pixel centres",
         1,
         2,
         5.5,
         2.5,
         5.5,
         8.5,
         {"............", "............", ".....#......", ".....##.....", ".....##.....",
          ".....##.....", ".....##.....", ".....##.....", ".....##.....", "............",
          "............", "............"}},
        {"pen 2 at ratio 2, round ends",
         2,
         2,
         3,
         1,
         3,
         4,
         {".....##.....", "....####....", "....####....", "....####....", "....####....",
          "....####....", "....####....", "....####....", "....####....", ".....##.....",
          "............", "............"}},
        {"pen 1 at ratio 1.5, horizontal",
         1.5,
         1,
         1,
         3.25,
         6.5,
         3.25,
         {"............", "............", "............", "............", ".#########..",
          ".#########..", "............", "............", "............", "............",
          "............", "............"}},
        {"pen 1, one pixel wide",
         1,
         1,
         4.5,
         1.5,
         4.5,
         9.5,
         {"............", "....#.......", "....#.......", "....#.......", "....#.......",
          "....#.......", "....#.......", "....#.......", "....#.......", "....#.......",
          "............", "............"}},
        {"pen 2, horizontal on quarters",
         1,
         2,
         2.25,
         5.75,
         9.25,
         5.75,
         {"............", "............", "............", "............", "............",
          ".#########..", "..########..", "............", "............", "............",
          "............", "............"}},
        {"pen 1 at ratio 2, from the top edge",
         2,
         1,
         2.25,
         0.5,
         2.25,
         4.75,
         {"....#.......", "....##......", "....##......", "....##......", "....##......",
          "....##......", "....##......", "....##......", "....##......", "....##......",
          "............", "............"}},
    };
    for (const auto& r : rows) {
        const check::Row row(r.name);
        Buffer buffer(kSide, kSide);
        platform::paintLine(buffer.view, r.x1, r.y1, r.x2, r.y2, r.pen, r.ratio, kInk);
        const auto drawn = buffer.rows();
        for (int y = 0; y < kSide; ++y) {
            CHECK_EQ(drawn[static_cast<std::size_t>(y)], r.picture[static_cast<std::size_t>(y)]);
        }
        // The same line drawn the other way round.
        Buffer reversed(kSide, kSide);
        platform::paintLine(reversed.view, r.x2, r.y2, r.x1, r.y1, r.pen, r.ratio, kInk);
        CHECK(reversed.rows() == drawn);
    }
}

CORE_TEST(linesStayInsideTheBuffer) {
    Buffer buffer(kSide, kSide);
    // Far beyond every edge, and not a number: nothing, and no write outside.
    platform::paintLine(buffer.view, -50, 3, -40, 3, 2, 1, kInk);
    platform::paintLine(buffer.view, 3, 1e30, 3, 2e30, 2, 1, kInk);
    platform::paintLine(buffer.view, std::numeric_limits<double>::quiet_NaN(), 3, 5, 3, 1, 1, kInk);
    CHECK_EQ(buffer.inked(), 0);
    // Across the whole buffer and far past it: one full column.
    platform::paintLine(buffer.view, 4.5, -1e9, 4.5, 1e9, 1, 1, kInk);
    CHECK_EQ(buffer.inked(), kSide);
}

CORE_TEST(pixelTargetMapsUserUnits) {
    // 20 x 10 logical pixels at ratio 2: 40 x 20 device pixels in a larger buffer.
    Buffer buffer(48, 24);
    platform::PixelTarget target(platform::Rgb{255, 255, 255});
    target.setPixels(buffer.view);
    target.setClientArea(20, 10, 2.0);
    CHECK_EQ(target.deviceWidth(), 40);
    CHECK_EQ(target.deviceHeight(), 20);
    target.setScale(200.0f, 100.0f);
    target.setPenWidth(1);  // two device pixels: the 2 x 2 block at the nearest corner
    target.setPoint(50.0f, 25.0f, platform::kBlack);
    CHECK_EQ(buffer.inked(), 4);
    CHECK(buffer.pixels[static_cast<std::size_t>(4 * 48 + 9)] == kInk);
    CHECK(buffer.pixels[static_cast<std::size_t>(5 * 48 + 10)] == kInk);
    // A line down the client area at x = 100 units: device column 20, two wide.
    target.line(100.0f, 0.0f, 100.0f, 100.0f, platform::kBlack);
    CHECK(buffer.pixels[static_cast<std::size_t>(10 * 48 + 19)] == kInk);
    CHECK(buffer.pixels[static_cast<std::size_t>(10 * 48 + 20)] == kInk);
    CHECK(buffer.pixels[static_cast<std::size_t>(10 * 48 + 21)] == kPaper);
    // Clearing whitens the whole buffer, beyond the client area too.
    buffer.pixels.back() = kInk;
    target.clear();
    CHECK_EQ(buffer.inked(), 0);
    // Back on a screen of ratio 1, the same pen is one device pixel again.
    target.setClientArea(20, 10, 1.0);
    target.setPoint(50.0f, 25.0f, platform::kBlack);
    CHECK_EQ(buffer.inked(), 1);
}

CORE_TEST(deviceSizeRoundsToTheNearestPixel) {
    // As the desktop sizes its image: 25 x 11 logical pixels at 1.5 are
    // 37.5 x 16.5 device pixels, which round up.
    platform::PixelTarget target(platform::kWhite);
    target.setClientArea(25, 11, 1.5);
    CHECK_EQ(target.deviceWidth(), 38);
    CHECK_EQ(target.deviceHeight(), 17);
    target.setClientArea(0, -3, 0.0);  // at least one pixel, ratio 1
    CHECK_EQ(target.deviceWidth(), 1);
    CHECK_EQ(target.deviceHeight(), 1);
    CHECK_EQ(target.devicePixelRatio(), 1.0);
}

CORE_TEST_MAIN()
