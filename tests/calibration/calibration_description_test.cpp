// SPDX-License-Identifier: GPL-3.0-or-later
// How the calibration figure is described to a screen reader: round, taller
// than wide or wider than tall on a client area of device pixels, checked
// against the figure as it is actually drawn.
#include <QTest>
#include <cmath>

#include "calibration/calibration.h"
#include "calibration/calibration_description.h"
#include "platform/widgets/image_surface.h"
#include "platform/drawing/palette.h"

using calibration::FigureShape;

Q_DECLARE_METATYPE(FigureShape)

namespace {

// The drawn circle's extent in device pixels: the bounding box of its
// dark red dots.
QRect circleBounds(const QImage& image) {
    const platform::Rgb c = platform::paletteColour(calibration::Calibration::kCircleColour);
    const QRgb circle = qRgb(c.red, c.green, c.blue);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (circle & 0xFFFFFF)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

}  // namespace

class CalibrationDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void shapeOnAClientArea_data();
    void shapeOnAClientArea();
    void shapeIsTheDrawnFigures_data();
    void shapeIsTheDrawnFigures();
    void saysTheRatioAndTheShape();
};

void CalibrationDescriptionTest::shapeOnAClientArea_data() {
    QTest::addColumn<int>("scrollValue");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<FigureShape>("shape");
    // 1000 x 700: round at 0.7, which lies halfway between the steps 0.69
    // (value 9) and 0.71 (value 10): both are the nearest step.
    QTest::newRow("0.67 on 1000x700") << 8 << 1000 << 700 << FigureShape::TallerThanWide;
    QTest::newRow("0.69 on 1000x700") << 9 << 1000 << 700 << FigureShape::Circle;
    QTest::newRow("0.71 on 1000x700") << 10 << 1000 << 700 << FigureShape::Circle;
    QTest::newRow("0.73 on 1000x700") << 11 << 1000 << 700 << FigureShape::WiderThanTall;
    // 1280 x 1005 (0.785): 0.79 alone is within half a step.
    QTest::newRow("0.77 on 1280x1005") << 13 << 1280 << 1005 << FigureShape::TallerThanWide;
    QTest::newRow("0.79 on 1280x1005") << 14 << 1280 << 1005 << FigureShape::Circle;
    QTest::newRow("0.81 on 1280x1005") << 15 << 1280 << 1005 << FigureShape::WiderThanTall;
    // The same window at a device pixel ratio of 2: the same ratio.
    QTest::newRow("0.79 on 2560x2010") << 14 << 2560 << 2010 << FigureShape::Circle;
    // A square area is round at 1; an area taller than 1.11 is round
    // beyond the bar's last step.
    QTest::newRow("1.11 on 800x800") << 30 << 800 << 800 << FigureShape::WiderThanTall;
    QTest::newRow("1.11 on 800x1000") << 30 << 800 << 1000 << FigureShape::TallerThanWide;
    // A very wide area (round at 0.4): no step is round, even the first is
    // wider than tall.
    QTest::newRow("0.53 on 2000x800") << 1 << 2000 << 800 << FigureShape::WiderThanTall;
}

void CalibrationDescriptionTest::shapeOnAClientArea() {
    QFETCH(int, scrollValue);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(FigureShape, shape);
    const double incr = calibration::Calibration::incrForScrollValue(scrollValue);
    QCOMPARE(calibration::figureShape(incr, width, height), shape);
}

void CalibrationDescriptionTest::shapeIsTheDrawnFigures_data() {
    QTest::addColumn<int>("scrollValue");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("0.53 on 1000x700") << 1 << 1000 << 700;
    QTest::newRow("0.69 on 1000x700") << 9 << 1000 << 700;
    QTest::newRow("0.71 on 1000x700") << 10 << 1000 << 700;
    QTest::newRow("0.91 on 1000x700") << 20 << 1000 << 700;
    QTest::newRow("0.79 on 1280x1005") << 14 << 1280 << 1005;
    QTest::newRow("1.11 on 900x1000") << 30 << 900 << 1000;
    QTest::newRow("0.61 on 900x1000") << 5 << 900 << 1000;
}

void CalibrationDescriptionTest::shapeIsTheDrawnFigures() {
    // Draws the figure as the window does and measures it: the description
    // must say what the picture shows, not only what the formula gives.
    QFETCH(int, scrollValue);
    QFETCH(int, width);
    QFETCH(int, height);
    platform::ImageSurface surface(platform::Rgb{255, 255, 255});
    surface.setClientArea(QSize(width, height), 1.0);
    calibration::Calibration figure;
    figure.activate(surface);
    // Only the figure at this value: the activation's is wiped first.
    surface.clear();
    figure.scrollChanged(scrollValue, surface);
    const QRect bounds = circleBounds(surface.image());
    QVERIFY(!bounds.isEmpty());
    // One pixel either way is the dots' rounding; half a step of the bar
    // changes the height by more than that on these areas.
    const int across = bounds.width();
    const int down = bounds.height();
    const FigureShape said = calibration::figureShape(figure.Incr, width, height);
    const QByteArray seen = QByteArray::number(across) + " x " + QByteArray::number(down);
    switch (said) {
        case FigureShape::Circle:
            QVERIFY2(std::abs(across - down) <= across / 50 + 1, seen);
            break;
        case FigureShape::TallerThanWide:
            QVERIFY2(down > across + 1, seen);
            break;
        case FigureShape::WiderThanTall:
            QVERIFY2(across > down + 1, seen);
            break;
    }
}

void CalibrationDescriptionTest::saysTheRatioAndTheShape() {
    QCOMPARE(calibration::figureDescription("0,71", FigureShape::Circle),
             std::string("0,71: la figura è una circonferenza"));
    QCOMPARE(calibration::figureDescription("0,53", FigureShape::TallerThanWide),
             std::string("0,53: la figura è più alta che larga"));
    QCOMPARE(calibration::figureDescription("1,11", FigureShape::WiderThanTall),
             std::string("1,11: la figura è più larga che alta"));
}

QTEST_MAIN(CalibrationDescriptionTest)
#include "calibration_description_test.moc"
