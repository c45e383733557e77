// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColor>
#include <QImage>
#include <QTest>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/drawing/dot_raster.h"
#include "platform/drawing/palette.h"
#include "platform/drawing/user_scale.h"
#include "platform/widgets/image_surface.h"

// The drawing surface: how user units become device pixels, what a dot
// covers, and what the persistent image keeps.
class DrawingTest : public QObject {
    Q_OBJECT

private slots:
    void dotCoversItsDisc_data();
    void dotCoversItsDisc();
    void dotsAreClippedToTheBuffer();
    void userScaleRoundTrips_data();
    void userScaleRoundTrips();
    void pointLandsWhereTheScaleSays();
    void drawingSurvivesGrowingAndShrinking();
    void clearGoesBackToTheBackground();
    void backingImageHasTheDeviceSize_data();
    void backingImageHasTheDeviceSize();
    void paletteWrapsModulo16();
    void paletteColoursAsDrawn_data();
    void paletteColoursAsDrawn();
};

namespace {
// Opaque, and unlike the paper in each colour byte, so a written pixel can't be taken for an
// untouched one.
constexpr std::uint32_t kInk = 0xff123456u;
constexpr std::uint32_t kPaper = 0xffffffffu;

// A pixel buffer with the view that the raster code draws through. The view points into the
// vector, so the vector must not be resized, and a copy of the struct would still draw into the
// original's pixels.
struct Buffer {
    // The last field of the view is the row length in pixels, here equal to the width, so rows
    // follow each other with no gap. inked() relies on that when it computes y * width + x.
    Buffer(int w, int h) : pixels(static_cast<std::size_t>(w * h), kPaper), view{nullptr, w, h, w} {
        view.bits = pixels.data();
    }
    std::vector<std::uint32_t> pixels;
    platform::PixelView view;

    std::vector<QPoint> inked() const {
        std::vector<QPoint> result;
        for (int y = 0; y < view.height; ++y) {
            for (int x = 0; x < view.width; ++x) {
                if (pixels[static_cast<std::size_t>(y * view.width + x)] == kInk) {
                    result.emplace_back(x, y);
                }
            }
        }
        return result;
    }
};

// Compares whole 32-bit pixels, alpha included, so the colour must be given as opaque, as qRgb
// does. The image must have 32 bits per pixel, since its rows are read as QRgb.
int inkedCount(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            count += row[x] == colour;
        }
    }
    return count;
}
}  // namespace

// Each row gives a dot's width and centre in pixels, then how many pixels it must cover and the
// box around them. Both are needed: the count alone would miss a shifted dot, and the box alone a
// wrong shape.
void DrawingTest::dotCoversItsDisc_data() {
    QTest::addColumn<int>("diameter");
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("py");
    QTest::addColumn<int>("count");
    QTest::addColumn<QRect>("bounds");
    // Width 1: the pixel that holds the point.
    QTest::newRow("1 px") << 1 << 10.7 << 5.2 << 1 << QRect(10, 5, 1, 1);
    // Width 2: the 2 x 2 block around the nearest pixel corner.
    QTest::newRow("2 px near corner") << 2 << 10.4 << 5.6 << 4 << QRect(9, 5, 2, 2);
    // The nearest corner to (10.6, 5.4) is (11, 5), so the block starts at (10, 4); the row above
    // rounds the other way on both axes.
    QTest::newRow("2 px other corner") << 2 << 10.6 << 5.4 << 4 << QRect(10, 4, 2, 2);
    // Width 3: a 3 x 3 square centred on the point's pixel.
    QTest::newRow("3 px") << 3 << 10.5 << 5.5 << 9 << QRect(9, 4, 3, 3);
    // Width 4: a 4 x 4 block without its corners.
    QTest::newRow("4 px") << 4 << 10.0 << 5.0 << 12 << QRect(8, 3, 4, 4);
    // A block of 8 x 8 has 64 pixels, of which 12 near the corners lie outside the disc.
    QTest::newRow("8 px") << 8 << 12.0 << 12.0 << 52 << QRect(8, 8, 8, 8);
    // Touching the buffer's edges from inside, and one pixel past them.
    QTest::newRow("4 px at the top left") << 4 << 2.0 << 2.0 << 12 << QRect(0, 0, 4, 4);
    // The block covers 20 to 23 on both axes, and 23 is the last row and column of the 24 x 24
    // buffer.
    QTest::newRow("4 px at the bottom right") << 4 << 22.0 << 22.0 << 12 << QRect(20, 20, 4, 4);
    // The block would cover columns 21 to 24. Column 24 is cut off, and as an outer column without
    // its corners it held 2 pixels, so 12 - 2 = 10 remain in a box 3 wide. The three rows below
    // lose one side in the same way.
    QTest::newRow("4 px past the right") << 4 << 23.0 << 5.0 << 10 << QRect(21, 3, 3, 4);
    QTest::newRow("4 px past the bottom") << 4 << 5.0 << 23.0 << 10 << QRect(3, 21, 4, 3);
    QTest::newRow("4 px past the left") << 4 << 1.0 << 5.0 << 10 << QRect(0, 3, 3, 4);
    QTest::newRow("4 px past the top") << 4 << 5.0 << 1.0 << 10 << QRect(3, 0, 4, 3);
}

void DrawingTest::dotCoversItsDisc() {
    QFETCH(int, diameter);
    QFETCH(double, px);
    QFETCH(double, py);
    QFETCH(int, count);
    QFETCH(QRect, bounds);
    // The same disc whether the stamp is laid out for the buffer's rows, for
    // rows of another length, or not at all.
    for (const std::ptrdiff_t layout :
         {std::ptrdiff_t{0}, std::ptrdiff_t{24}, std::ptrdiff_t{31}}) {
        Buffer buffer(24, 24);
        platform::DotStamp stamp(diameter);
        // 0 stands for a stamp that was never laid out; 24 is this buffer's row length and 31 one
        // that doesn't fit it.
        if (layout != 0) {
            stamp.layOutFor(layout);
        }
        stamp.paint(buffer.view, px, py, kInk);
        const auto inked = buffer.inked();
        QCOMPARE(static_cast<int>(inked.size()), count);
        // A null rectangle united with another gives the other, so the box starts from the first
        // inked pixel.
        QRect box;
        for (const QPoint& p : inked) {
            box |= QRect(p, QSize(1, 1));
        }
        QCOMPARE(box, bounds);
    }
}

void DrawingTest::dotsAreClippedToTheBuffer() {
    Buffer buffer(8, 8);
    const platform::DotStamp stamp(4);
    stamp.paint(buffer.view, 0.0, 0.0, kInk);  // a quarter inside
    // The block covers -2 to 1 on both axes, which leaves 2 x 2 pixels inside. Of those, (1, 1) is
    // one of the missing corners, so 3 remain.
    QCOMPARE(static_cast<int>(buffer.inked().size()), 3);
    for (double far : {-1e12, 1e12, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        // Converting such values to int is undefined in C++, so the stamp has to sort them out
        // while they are still floating point. Each is tried on both axes, and the count below
        // must not change.
        stamp.paint(buffer.view, far, 4.0, kInk);
        stamp.paint(buffer.view, 4.0, far, kInk);
    }
    // 9.5 rounds to corner 10, so the block starts at column 8, the first one outside the buffer.
    // One column further left would ink the edge and change the count.
    stamp.paint(buffer.view, 9.5, 4.0, kInk);  // wholly right of the buffer
    QCOMPARE(static_cast<int>(buffer.inked().size()), 3);
}

void DrawingTest::userScaleRoundTrips_data() {
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<double>("deviceWidth");
    QTest::addColumn<double>("deviceHeight");
    QTest::newRow("plot 200 x 140 on 1920 x 1080") << 200.0f << 140.0f << 1920.0 << 1080.0;
    QTest::newRow("calibration on 1000 x 700")
        << 146367.36f << static_cast<float>(0.7 * 146367.36f) << 1000.0 << 700.0;
    QTest::newRow("ratio 2") << 200.0f << 150.0f << 3840.0 << 2160.0;
}

void DrawingTest::userScaleRoundTrips() {
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(double, deviceWidth);
    QFETCH(double, deviceHeight);
    const platform::UserScale scale(width, height);
    // The far edge of the user area must land on the far edge of the device area, whatever the two
    // sizes are.
    QCOMPARE(scale.toDeviceX(width, deviceWidth), deviceWidth);
    QCOMPARE(scale.toDeviceY(height, deviceHeight), deviceHeight);
    for (float f : {0.0f, 0.125f, 0.5f, 0.9f}) {
        const float x = width * f;
        const float y = height * f;
        // Checks the way to device pixels and back at several fractions of the width, 0 included,
        // with the result compared in the single precision the input had.
        QCOMPARE(scale.fromDeviceX(scale.toDeviceX(x, deviceWidth), deviceWidth), x);
        QCOMPARE(scale.fromDeviceY(scale.toDeviceY(y, deviceHeight), deviceHeight), y);
    }
}

void DrawingTest::pointLandsWhereTheScaleSays() {
    platform::ImageSurface surface(platform::kWhite);
    surface.setClientArea(QSize(400, 300), 1.0);
    surface.setScale(200, 150);  // 2 device pixels per user unit
    surface.setPenWidth(1);
    // Two device pixels per unit give (220.5, 141.5), which lies in pixel (220, 141).
    surface.setPoint(110.25f, 70.75f, platform::kPureRed);
    QCOMPARE(surface.image().pixel(220, 141), qRgb(255, 0, 0));
    QCOMPARE(inkedCount(surface.image(), qRgb(255, 0, 0)), 1);
    surface.setPenWidth(2);
    surface.setPoint(50.0f, 50.0f, platform::paletteColour(1));
    QCOMPARE(inkedCount(surface.image(), qRgb(0, 0, 128)), 4);
    // (50, 50) becomes the pixel corner (100, 100), and a dot of width 2 covers the block around
    // it, 99 to 100 on both axes. The first and last pixel of that block are checked.
    QCOMPARE(surface.image().pixel(99, 99), qRgb(0, 0, 128));
    QCOMPARE(surface.image().pixel(100, 100), qRgb(0, 0, 128));
}

void DrawingTest::drawingSurvivesGrowingAndShrinking() {
    platform::ImageSurface surface(platform::kWhite);
    surface.setClientArea(QSize(300, 200), 1.0);
    surface.setScale(300, 200);
    // The pen width is left at its default here, and the count of 1 further down relies on that
    // being one pixel.
    surface.setPoint(250.5f, 150.5f, platform::kBlack);
    surface.setClientArea(QSize(100, 100), 1.0);  // shrink: pixels beyond are kept
    surface.setClientArea(QSize(640, 480), 1.0);  // grow
    // The image may be larger than the client area, so only a lower bound is checked.
    QVERIFY(surface.image().width() >= 640 && surface.image().height() >= 480);
    QCOMPARE(surface.image().pixel(250, 150), qRgb(0, 0, 0));
    // A single black pixel shows that growing copied the old drawing once and at its own size,
    // neither scaled nor repeated.
    QCOMPARE(inkedCount(surface.image(), qRgb(0, 0, 0)), 1);
    // The area gained by growing must hold the background, not whatever the new memory contained.
    QCOMPARE(surface.image().pixel(639, 479), qRgb(255, 255, 255));
}

void DrawingTest::clearGoesBackToTheBackground() {
    // A grey background, so that clearing to plain white would not pass.
    const platform::Rgb grey{240, 240, 240};
    platform::ImageSurface surface(grey);
    surface.setClientArea(QSize(50, 50), 1.0);
    surface.setScale(50, 50);
    surface.line(0, 25, 50, 25, platform::kBlack);
    // Makes sure that there is something to clear; without it the test would also pass if line()
    // drew nothing.
    QVERIFY(inkedCount(surface.image(), qRgb(0, 0, 0)) >= 50);
    surface.clear();
    QCOMPARE(inkedCount(surface.image(), qRgb(240, 240, 240)), 50 * 50);
}

// The dot's width in device pixels is pen times ratio: 2 x 1.5 = 3 covers 9 pixels, 2 x 2 = 4
// covers 12 and 4 x 2 = 8 covers 52, the same counts as in dotCoversItsDisc_data.
void DrawingTest::backingImageHasTheDeviceSize_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("dotPixels");
    QTest::newRow("ratio 1") << 1.0 << 2 << 4;
    QTest::newRow("ratio 1.5") << 1.5 << 2 << 9;
    QTest::newRow("ratio 2") << 2.0 << 2 << 12;
    QTest::newRow("ratio 2, pen 4") << 2.0 << 4 << 52;
}

void DrawingTest::backingImageHasTheDeviceSize() {
    QFETCH(double, ratio);
    QFETCH(int, penWidth);
    QFETCH(int, dotPixels);
    platform::ImageSurface surface(platform::kWhite);
    surface.setClientArea(QSize(200, 100), ratio);
    // The client area is given in logical pixels and the image is made in device pixels: 200 x 100
    // at a ratio of 1.5 gives 300 x 150.
    QCOMPARE(surface.image().size(), QSize(static_cast<int>(std::lround(200 * ratio)),
                                           static_cast<int>(std::lround(100 * ratio))));
    QCOMPARE(surface.image().devicePixelRatio(), ratio);
    // A dot keeps its size in logical pixels: more device pixels at a higher ratio.
    surface.setScale(200, 100);
    surface.setPenWidth(penWidth);
    surface.setPoint(100, 50, platform::kBlack);
    QCOMPARE(inkedCount(surface.image(), qRgb(0, 0, 0)), dotPixels);
}

void DrawingTest::paletteWrapsModulo16() {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(platform::paletteColour(1), (platform::Rgb{0, 0, 128}));
    QCOMPARE(platform::paletteColour(4), (platform::Rgb{128, 0, 0}));
    QCOMPARE(platform::paletteColour(17), platform::paletteColour(1));
    // The remainder of a negative number is negative or zero in C++, so -1 % 16 is -1 and not a
    // valid index; the palette has to give 15.
    QCOMPARE(platform::paletteColour(-1), platform::paletteColour(15));
    // The ends of the 16-bit range: -32768 is a multiple of 16 and gives 0, and 32767 is 2047 x 16
    // + 15.
    QCOMPARE(platform::paletteColour(-32768), platform::paletteColour(0));
    QCOMPARE(platform::paletteColour(32767), platform::paletteColour(15));
}

void DrawingTest::paletteColoursAsDrawn_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QRgb>("colour");
    // The sixteen numbered colours, written out as the drawing calls name them.
    const QRgb entries[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    for (int n = 0; n < 16; ++n) {
        QTest::addRow("colour %d", n) << n << entries[n];
    }
    // Numbers outside 0..15 take the entry of the number modulo 16.
    const std::pair<int, int> wrapped[] = {{16, 0},  {21, 5},  {31, 15},  {32, 0},     {-1, 15},
                                           {-11, 5}, {-16, 0}, {-17, 15}, {32767, 15}, {-32768, 0}};
    // For negative numbers, add 16 until the result lies in 0..15: -11 gives 5, and -17 gives -1
    // and then 15.
    for (const auto& [n, entry] : wrapped) {
        QTest::addRow("colour %d", n) << n << entries[entry];
    }
}

void DrawingTest::paletteColoursAsDrawn() {
    QFETCH(int, number);
    QFETCH(QRgb, colour);
    // A background that is none of the sixteen, so that every entry shows.
    const platform::Rgb paper{1, 2, 3};
    platform::ImageSurface surface(paper);
    surface.setClientArea(QSize(20, 10), 1.0);
    surface.setScale(20, 10);
    surface.setPenWidth(1);
    surface.setPoint(7.5f, 4.5f, platform::paletteColour(number));
    QCOMPARE(QColor(surface.image().pixel(7, 4)), QColor(colour));
    // All the other pixels must still be paper, so the dot covered exactly one of the 200.
    QCOMPARE(inkedCount(surface.image(), qRgb(1, 2, 3)), 20 * 10 - 1);
}

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
