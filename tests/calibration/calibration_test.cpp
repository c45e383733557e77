// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QTest>

#include "calibration/calibration.h"
#include "platform/widgets/image_surface.h"
#include "platform/drawing/palette.h"
#include "recording_target.h"

// The calibration figure: its numbers to the last single-precision bit, and
// a circle that is round when Incr matches the client area.
class CalibrationTest : public QObject {
    Q_OBJECT

private slots:
    void activationDrawsAxesAndCircle();
    void scrollValueGivesIncr_data();
    void scrollValueGivesIncr();
    void clearsOnlyWhenTheRatioGoesDown();
    void circleIsRoundWhenIncrMatchesTheClientArea();
};

// Incr starts at 0.9 so that the later check for 0.51 proves activation resets it, whatever was
// left from before. The recording target keeps each line and dot in drawing order, so the axes and
// the circle can be checked by index.
void CalibrationTest::activationDrawsAxesAndCircle() {
    calibration::Calibration state;
    state.Incr = 0.9;
    RecordingTarget target;
    state.activate(target);

    QCOMPARE(state.Incr, 0.51);
    QCOMPARE(static_cast<double>(state.P1), 0.01745329238474369);
    QCOMPARE(target.scaleWidth(), 146367.359375f);
    // The scale height is Incr times the scale width, rounded to single precision: 0.51 *
    // 146367.36 gives about 74647.35 units. A change of Incr therefore stretches the units
    // vertically and leaves the width alone.
    QCOMPARE(target.scaleHeight(), static_cast<float>(0.51 * 146367.359375));
    QCOMPARE(state.CX, 93183.6796875f);
    QCOMPARE(state.CY, target.scaleHeight() / 2);
    QCOMPARE(target.clears, 0);

    QCOMPARE(target.lines.size(), std::size_t{2});
    const auto& vertical = target.lines[0];
    QCOMPARE(vertical.x1, state.CX);
    QCOMPARE(vertical.y1, 0.0f);
    QCOMPARE(vertical.x2, state.CX);
    QCOMPARE(vertical.y2, target.scaleHeight());
    const auto& horizontal = target.lines[1];
    QCOMPARE(horizontal.x1, 0.0f);
    QCOMPARE(horizontal.y1, state.CY);
    QCOMPARE(horizontal.x2, target.scaleWidth());
    QCOMPARE(horizontal.y2, state.CY);
    QCOMPARE(vertical.colour, platform::kBlack);

    // One full turn in 3600 dots is a step of 0.1 degrees. The first dot lies at angle zero, level
    // with the centre and one radius to its right: 93183.68 + 36367.36 = 129551.04.
    QCOMPARE(target.points.size(), std::size_t{3600});
    QCOMPARE(target.points.front().x, 129551.046875f);
    QCOMPARE(target.points.front().y, state.CY);
    for (const auto& p : target.points) {
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(p.colour, (platform::Rgb{128, 0, 0}));
        QCOMPARE(p.penWidth, 1);
    }
    // The last pass is at about 359.9 degrees, just above the first point.
    const auto& last = target.points.back();
    QVERIFY(last.x < 129551.046875f && last.x > 129500.0f);
    // y grows downwards, so a smaller y is higher: the sweep runs clockwise on the screen and ends
    // just short of closing.
    QVERIFY(last.y < state.CY);
}

// Each step of the bar adds 0.02 to the 0.51 of the activation: value 9 gives 0.51 + 0.18 = 0.69,
// and 30 gives 1.11.
void CalibrationTest::scrollValueGivesIncr_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("incr");
    QTest::newRow("lowest") << 1 << 0.53;
    QTest::newRow("9") << 9 << 0.69;
    QTest::newRow("12") << 12 << 0.75;
    QTest::newRow("highest") << 30 << 1.11;
}

void CalibrationTest::scrollValueGivesIncr() {
    QFETCH(int, value);
    QFETCH(double, incr);
    calibration::Calibration state;
    RecordingTarget target;
    state.activate(target);
    // Activation alone leaves the figure not accepted; it takes a change of the bar to accept it.
    QVERIFY(!state.accepted());
    state.scrollChanged(value, target);
    QCOMPARE(state.Incr, incr);
    QVERIFY(state.accepted());
    QCOMPARE(target.scaleHeight(), static_cast<float>(incr * 146367.359375));
}

void CalibrationTest::clearsOnlyWhenTheRatioGoesDown() {
    calibration::Calibration state;
    RecordingTarget target;
    state.activate(target);
    state.scrollChanged(10, target);  // first change after an activation
    state.scrollChanged(11, target);  // up: drawn over
    QCOMPARE(target.clears, 0);
    // Three figures lie on top of each other: the activation's at 0.51, then those at 0.71 and
    // 0.73. Once the ratio goes down, the clear empties the recorded dots and the count falls back
    // to a single figure.
    QCOMPARE(target.points.size(), std::size_t{3 * 3600});
    state.scrollChanged(10, target);  // down: cleared first
    QCOMPARE(target.clears, 1);
    QCOMPARE(target.points.size(), std::size_t{3600});
    state.scrollChanged(1, target);
    QCOMPARE(target.clears, 2);
    // A new activation neither clears nor remembers the bar: any value is up from 0.51.
    state.activate(target);
    state.scrollChanged(1, target);
    QCOMPARE(target.clears, 2);
}

// The circle is round when a unit covers as many pixels across as down, that is when Incr equals
// height / width, here 700 / 1000. The bar has no step at 0.7 (0.69 is followed by 0.71), so Incr
// is set directly and the figure drawn with COORDINATE.
void CalibrationTest::circleIsRoundWhenIncrMatchesTheClientArea() {
    platform::ImageSurface surface(platform::kWhite);
    surface.setClientArea(QSize(1000, 700), 1.0);
    calibration::Calibration state;
    state.activate(surface);
    state.Incr = 0.7;
    // Without this the activation's figure at 0.51 would stay in the image and stretch the box:
    // its circle is about 682 pixels high, against the 497 expected here.
    surface.clear();
    state.COORDINATE(surface);

    const QRgb darkRed = qRgb(128, 0, 0);
    QRect box;
    const QImage& image = surface.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == darkRed) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    // 36367.36 of 146367.36 units across 1000 pixels: a radius of 248.5 pixels.
    QVERIFY2(std::abs(box.width() - box.height()) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
    QVERIFY(std::abs(box.width() - 497) <= 2);
    QVERIFY(std::abs(box.center().x() - 636) <= 1);  // 93183.68 units from the left edge
    QVERIFY(std::abs(box.center().y() - 350) <= 1);
}

QTEST_MAIN(CalibrationTest)
#include "calibration_test.moc"
