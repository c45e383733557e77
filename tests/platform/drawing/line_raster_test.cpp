// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>
#include <QTest>
#include <random>
#include <vector>

#include "platform/drawing/line_raster.h"

// The drawing core's lines against the desktop's raster engine: the same
// pixels as QPainter drawing the line, round-capped and without
// antialiasing, into a 32-bit image at the device pixel ratio.
class LineRasterTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsQPainter_data();
    void sameAsQPainter();
    void sameAsQPainterAnywhere_data();
    void sameAsQPainterAnywhere();
};

namespace {
constexpr QRgb kPaper = 0xffffffffu;
constexpr QRgb kInk = 0xff000000u;

// The ends of a line in logical pixels; each of the two drawing functions applies the device pixel
// ratio itself.
struct Line {
    double x1, y1, x2, y2;
};

// Draws the expected image. Antialiasing is off by default in QPainter, so each pixel is either
// ink or paper.
QImage byQPainter(QSize device, double ratio, int pen, Line l) {
    QImage image(device, QImage::Format_RGB32);
    image.fill(kPaper);
    // Must come before the painter is created, which takes its scaling from the image when it
    // begins. Coordinates and pen width are then both in logical pixels.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    // Braces, because with parentheses this would declare a function instead of a pen.
    QPen qpen{QColor(QRgb(kInk))};
    qpen.setWidthF(pen);
    // QPen's default is a square cap, which would cover other pixels at the ends.
    qpen.setCapStyle(Qt::RoundCap);
    painter.setPen(qpen);
    painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    return image;
}

// Draws the same line with the core, straight into the image's memory. The ratio goes to paintLine
// and is not set on the image; comparing two images looks at their size, format and pixels, so
// this makes no difference to the result.
QImage byCore(QSize device, double ratio, int pen, Line l) {
    QImage image(device, QImage::Format_RGB32);
    image.fill(kPaper);
    // The view's row length counts pixels while bytesPerLine() counts bytes, hence the division by
    // the 4 bytes of an RGB32 pixel.
    const platform::PixelView view{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                                   image.height(), image.bytesPerLine() / 4};
    platform::paintLine(view, l.x1, l.y1, l.x2, l.y2, pen, ratio, kInk);
    return image;
}

// Where the two differ, as "x,y" of the first few pixels.
QString differences(const QImage& expected, const QImage& actual) {
    QStringList found;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            // Keeps the first 8 differences, row by row from the top, so that the message stays
            // readable when a whole line is off.
            if (expected.pixel(x, y) != actual.pixel(x, y) && found.size() < 8) {
                found << QStringLiteral("%1,%2").arg(x).arg(y);
            }
        }
    }
    return found.join(QLatin1Char(' '));
}
}  // namespace

void LineRasterTest::sameAsQPainter_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("pen");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    // Three ratios, two pens and eleven lines give 66 rows. A coordinate falls differently on the
    // pixel grid at each ratio: 10.5 is a pixel's centre at 1, 15.75 at 1.5 and a pixel's edge,
    // 21, at 2.
    for (double ratio : {1.0, 1.5, 2.0}) {
        for (int pen : {1, 2}) {
            // Put before each row's name, so that the same line at another ratio or pen has a name
            // of its own.
            const QByteArray at = QByteArray::number(ratio) + "x pen " + QByteArray::number(pen);
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(at + ": " + name);
            };
            row("vertical on pixel edges") << ratio << pen << 10.0 << 5.0 << 10.0 << 12.0;
            // Ends and sides through pixel centres: where the rounding of
            // the outline decides.
            row("vertical through centres") << ratio << pen << 10.5 << 5.5 << 10.5 << 12.5;
            row("quarters") << ratio << pen << 10.25 << 5.75 << 10.25 << 12.25;
            // The vertical line with its ends swapped; upwards and leftwards lines must match as
            // well as those drawn the usual way.
            row("upwards") << ratio << pen << 10.75 << 12.25 << 10.75 << 5.75;
            row("horizontal") << ratio << pen << 3.5 << 9.0 << 17.25 << 9.0;
            row("leftwards") << ratio << pen << 17.0 << 9.5 << 3.0 << 9.5;
            // Single-precision user units times a double factor.
            row("plot axis") << ratio << pen << double(110.0f * (30 / 200.0)) << 0.0
                             << double(110.0f * (30 / 200.0)) << double(70.0f * (21 / 140.0));
            // The height comes out within a rounding error of 15, a pixel edge at ratio 1, where
            // the smallest difference in arithmetic can move the line by one row.
            row("calibration axis") << ratio << pen << 0.0 << double(51221.34f * (30 / 102442.68))
                                    << 30.0 << double(51221.34f * (30 / 102442.68));
            // Beyond the image: clipped, with the ends outside.
            row("across the whole image") << ratio << pen << 12.5 << -3.0 << 12.5 << 40.0;
            // At ratio 1 a pen of 2 reaches to x = 0.25, short of the first column's centre at
            // 0.5, so a clip that pulled the line to the edge would show.
            row("just outside") << ratio << pen << -0.75 << 2.0 << -0.75 << 20.0;
            // Both ends are the same point, so there is no direction to work out and the caps
            // alone make the shape.
            row("a point") << ratio << pen << 7.5 << 7.5 << 7.5 << 7.5;
        }
    }
}

void LineRasterTest::sameAsQPainter() {
    QFETCH(double, ratio);
    QFETCH(int, pen);
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, x2);
    QFETCH(double, y2);
    // The area is 30 x 24 logical pixels at each ratio, for example 45 x 36 device pixels at 1.5.
    const QSize device(qRound(30 * ratio), qRound(24 * ratio));
    const Line line{x1, y1, x2, y2};
    const QImage expected = byQPainter(device, ratio, pen, line);
    const QImage actual = byCore(device, ratio, pen, line);
    QVERIFY2(actual == expected, qPrintable(differences(expected, actual)));
}

void LineRasterTest::sameAsQPainterAnywhere_data() {
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        QTest::newRow(QByteArray::number(ratio) + "x") << ratio;
    }
}

// Many lines at seeded random places: whole and quarter pixels, sixty-fourths
// (the raster engine's own grid), any double, across and beyond small images.
void LineRasterTest::sameAsQPainterAnywhere() {
    QFETCH(double, ratio);
    // The seed is fixed, and the generator starts anew for each ratio, so a failure comes back
    // when the test is run again.
    std::mt19937 random(20261226);
    // Gives a place from 2 logical pixels before the area to 2 past it, so lines also start, end
    // or lie wholly outside. The generator is taken by reference; a copy would not advance it for
    // the other draws.
    const auto coordinate = [&random](double span) {
        std::uniform_real_distribution<double> anywhere(-2.0, span + 2.0);
        switch (random() % 3) {
            case 0:
                // Rounds down to a multiple of 1/64, so that ties in the raster engine's rounding
                // come up often; arbitrary doubles would almost never hit one.
                return std::floor(anywhere(random) * 64) / 64;
            case 1:
                return std::floor(anywhere(random) * 4) / 4;
            default:
                return anywhere(random);
        }
    };
    for (int i = 0; i < 4000; ++i) {
        const int pen = 1 + static_cast<int>(random() % 2);
        // Sides of 8 to 39 device pixels: small enough for thousands of images, and many lines
        // cross an edge.
        const QSize device(8 + static_cast<int>(random() % 32),
                           8 + static_cast<int>(random() % 32));
        const double width = device.width() / ratio, height = device.height() / ratio;
        Line line{};
        // Half the lines are vertical and half horizontal; slanting ones are not compared here.
        if (random() % 2 == 0) {
            // One draw serves both ends, so the line is exactly vertical and not merely close to
            // it.
            line.x1 = line.x2 = coordinate(width);
            line.y1 = coordinate(height);
            line.y2 = coordinate(height);
        } else {
            line.y1 = line.y2 = coordinate(height);
            line.x1 = coordinate(width);
            line.x2 = coordinate(width);
        }
        const QImage expected = byQPainter(device, ratio, pen, line);
        const QImage actual = byCore(device, ratio, pen, line);
        // 17 significant digits are enough to give back exactly the same double, so a failing line
        // can be copied from the message into a row of sameAsQPainter_data.
        QVERIFY2(actual == expected,
                 qPrintable(QStringLiteral("pen %1, (%2, %3) to (%4, %5) in %6 x %7: %8")
                                .arg(pen)
                                .arg(line.x1, 0, 'g', 17)
                                .arg(line.y1, 0, 'g', 17)
                                .arg(line.x2, 0, 'g', 17)
                                .arg(line.y2, 0, 'g', 17)
                                .arg(device.width())
                                .arg(device.height())
                                .arg(differences(expected, actual))));
    }
}

// Drawing lines into a QImage needs no window system, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(LineRasterTest)
#include "line_raster_test.moc"
