// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's pixel canvas: the rectangle it reports as changed must hold
// every pixel a dot or a line changed (the page copies only that rectangle
// to the screen), and a pen that goes back and forth keeps its disc.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "platform/drawing/rgb.h"
#include "web/pixel_canvas.h"

namespace {
constexpr int kWidth = 40;  // CSS pixels
constexpr int kHeight = 30;
constexpr platform::Rgb kPaper = platform::kWhite;
constexpr platform::Rgb kInk = platform::kBlack;

std::vector<std::uint32_t> clientWords(const web::PixelCanvas& canvas) {
    const std::vector<std::uint8_t> bytes = canvas.clientBytes();
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                   (std::uint32_t{bytes[4 * i + 3]} << 24);
    }
    return words;
}

// A canvas whose user units are its CSS pixels, nothing changed yet.
web::PixelCanvas freshCanvas(double ratio, int pen) {
    web::PixelCanvas canvas(kPaper);
    canvas.setClientArea(kWidth, kHeight, ratio);
    canvas.setScale(kWidth, kHeight);
    canvas.setPenWidth(pen);
    canvas.takeChanged();
    return canvas;
}

// Counts the client pixels that differ from the paper, and checks that each
// lies inside the reported rectangle.
int changedPixelsInside(const web::PixelCanvas& canvas, const web::PixelCanvas::Rect& rect) {
    const std::vector<std::uint32_t> words = clientWords(canvas);
    int inked = 0;
    for (int y = 0; y < canvas.deviceHeight(); ++y) {
        for (int x = 0; x < canvas.deviceWidth(); ++x) {
            if (words[static_cast<std::size_t>(y) * canvas.deviceWidth() + x] ==
                kPaper.rgbaBytes()) {
                continue;
            }
            ++inked;
            const bool inside =
                x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
            if (!CHECK(inside)) {
                return inked;
            }
        }
    }
    return inked;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

CORE_TEST(dotsLieInsideTheChangedRectangle) {
    struct Row {
        const char* name;
        double ratio;
        int pen;
        float x, y;
        int inked;  // pixels the disc covers inside the client area
    };
    const Row rows[] = {
        {"pen 2 in the middle", 1.0, 2, 20.0f, 15.0f, 4},
        {"pen 4 in the middle", 1.0, 4, 20.3f, 15.6f, 12},
        {"pen 2 at the top-left corner", 1.0, 2, 0.0f, 0.0f, 1},
        {"pen 4 at the bottom-right corner", 1.0, 4, 40.0f, 30.0f, 3},
        {"pen 4 half past the right edge", 1.0, 4, 39.6f, 10.0f, 6},
        {"pen 2 at ratio 2", 2.0, 2, 10.25f, 7.75f, 12},
        {"pen 4 at ratio 1.5", 1.5, 4, 5.5f, 5.5f, 32},
        {"pen 2 far outside", 1.0, 2, 1.0e7f, -3.0f, 0},
    };
    for (const Row& row : rows) {
        const check::Row named(row.name);
        web::PixelCanvas canvas = freshCanvas(row.ratio, row.pen);
        canvas.setPoint(row.x, row.y, kInk);
        const web::PixelCanvas::Rect rect = canvas.takeChanged();
        CHECK_EQ(changedPixelsInside(canvas, rect), row.inked);
        // Nothing drawn since: nothing to copy.
        CHECK_EQ(canvas.takeChanged().width, 0);
    }
}

CORE_TEST(aDotThatIsNotANumberChangesNothing) {
    web::PixelCanvas canvas = freshCanvas(1.0, 2);
    canvas.setPoint(static_cast<float>(kNaN), 3.0f, kInk);
    const web::PixelCanvas::Rect empty = canvas.takeChanged();
    CHECK_EQ(empty.width * empty.height, 0);
    // Nor does it spoil the rectangle of the dots around it.
    canvas.setPoint(5.0f, 5.0f, kInk);
    canvas.setPoint(static_cast<float>(kNaN), static_cast<float>(kNaN), kInk);
    canvas.setPoint(30.0f, 20.0f, kInk);
    const web::PixelCanvas::Rect rect = canvas.takeChanged();
    CHECK_EQ(changedPixelsInside(canvas, rect), 8);
}

CORE_TEST(theAxisLiesInsideTheChangedRectangle) {
    web::PixelCanvas canvas = freshCanvas(1.5, 2);
    canvas.line(12.0f, 0.0f, 12.0f, 18.0f, kInk);
    const web::PixelCanvas::Rect rect = canvas.takeChanged();
    CHECK(changedPixelsInside(canvas, rect) > 0);
}

// A plot goes from pen 2 to pen 4 and back thousands of times; each dot
// must still take the disc of the pen set last.
CORE_TEST(thePenBackAndForthKeepsItsDisc) {
    const int pens[] = {2, 4, 2, 4, 4, 2, 1, 4};
    const int inked[] = {4, 12, 4, 12, 12, 4, 1, 12};
    for (std::size_t i = 0; i < std::size(pens); ++i) {
        const check::Row named("dot " + std::to_string(i) + ", pen " + std::to_string(pens[i]));
        web::PixelCanvas canvas = freshCanvas(1.0, 2);
        for (std::size_t j = 0; j <= i; ++j) {
            canvas.setPenWidth(pens[j]);
        }
        canvas.setPoint(20.0f, 15.0f, kInk);
        CHECK_EQ(changedPixelsInside(canvas, canvas.takeChanged()), inked[i]);
    }
}

// The rectangle reaches as far as the widest disc set since the last copy,
// however narrow the pen was then.
CORE_TEST(aWiderPenAfterTheLastCopy) {
    struct Row {
        double ratio;
        int inked;  // pixels of the pen-4 disc
    };
    for (const Row row : {Row{1.0, 12}, Row{1.5, 32}, Row{2.0, 52}}) {
        const check::Row named("ratio " + std::to_string(row.ratio));
        web::PixelCanvas canvas = freshCanvas(row.ratio, 1);
        canvas.setPenWidth(4);
        canvas.setPoint(20.0f, 15.0f, kInk);
        CHECK_EQ(changedPixelsInside(canvas, canvas.takeChanged()), row.inked);
    }
}

// After a clear the whole client area is to be copied again.
CORE_TEST(aClearChangesTheWholeClientArea) {
    web::PixelCanvas canvas = freshCanvas(1.5, 2);
    canvas.clear();
    const web::PixelCanvas::Rect rect = canvas.takeChanged();
    CHECK(rect == (web::PixelCanvas::Rect{0, 0, canvas.deviceWidth(), canvas.deviceHeight()}));
}

// The bytes are a canvas's: red, green, blue, alpha, for the paper and a dot.
CORE_TEST(colourBytesInCanvasOrder) {
    constexpr platform::Rgb kPaperTint{10, 20, 30};
    web::PixelCanvas canvas(kPaperTint);
    canvas.setClientArea(kWidth, kHeight, 1.0);
    canvas.setScale(kWidth, kHeight);
    canvas.setPenWidth(1);
    canvas.setPoint(3.5f, 0.5f, platform::Rgb{200, 100, 50});
    const std::vector<std::uint8_t> bytes = canvas.clientBytes();
    const std::vector<std::uint8_t> paper(bytes.begin(), bytes.begin() + 4);
    const std::vector<std::uint8_t> dot(bytes.begin() + 12, bytes.begin() + 16);
    CHECK(paper == (std::vector<std::uint8_t>{10, 20, 30, 255}));
    CHECK(dot == (std::vector<std::uint8_t>{200, 100, 50, 255}));
}
}  // namespace

CORE_TEST_MAIN()
