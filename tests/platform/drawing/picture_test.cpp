// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QTest>
#include <vector>

#include "platform/drawing/picture.h"
#include "platform/widgets/image_surface.h"

// The drawing as marks: each dot centred on the disc the window's image
// stamps, and the dots that later dots hide left out.
class PictureTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a function ending in _data first to fill the table, then calls its partner once
    // per row.
    void dotsSitOnTheImagesDiscs_data();
    void dotsSitOnTheImagesDiscs();
    void hiddenDotsAreLeftOut_data();
    void hiddenDotsAreLeftOut();
};

namespace {
using platform::PictureMark;

// Both ends fall on the same point, which is what makes the mark a dot. The kind is not set here,
// so a dot relies on PictureMark's default.
PictureMark dot(double x, double y, double diameter, platform::Rgb colour = {0, 0, 128}) {
    PictureMark mark;
    mark.x1 = mark.x2 = x;
    mark.y1 = mark.y2 = y;
    mark.width = diameter;
    mark.colour = colour;
    return mark;
}

// Starts as a black dot of width 2 at the first end. The kind and the second end are then
// overwritten, and the rest is kept.
PictureMark line(double x1, double y1, double x2, double y2) {
    PictureMark mark = dot(x1, y1, 2, platform::kBlack);
    mark.kind = PictureMark::Kind::Line;
    mark.x2 = x2;
    mark.y2 = y2;
    return mark;
}
}  // namespace

void PictureTest::dotsSitOnTheImagesDiscs_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("pen");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::newRow("pen 2, ratio 1") << 1.0 << 2 << 57.3f << 40.9f;
    QTest::newRow("pen 4, ratio 1") << 1.0 << 4 << 12.01f << 99.49f;
    // 2 * 1.5 = 3, an odd width whose disc is centred on the middle of a pixel, where an even one
    // is centred on an edge between two.
    QTest::newRow("pen 2, ratio 1.5 (3 pixels)") << 1.5 << 2 << 57.3f << 40.9f;
    QTest::newRow("pen 4, ratio 1.5 (6 pixels)") << 1.5 << 4 << 133.7f << 3.2f;
    QTest::newRow("pen 2, ratio 2") << 2.0 << 2 << 5.26f << 138.99f;
    // 2.5 device pixels, rounded to 3: not the pen's 2 logical pixels wide.
    QTest::newRow("pen 2, ratio 1.25 (3 pixels)") << 1.25 << 2 << 88.8f << 61.7f;
}

void PictureTest::dotsSitOnTheImagesDiscs() {
    QFETCH(double, ratio);
    QFETCH(int, pen);
    QFETCH(float, x);
    QFETCH(float, y);
    // 331 / 200 = 1.655 and 217 / 140 = 1.55, so neither axis scales by a whole number and the two
    // differ.
    const QSize client(331, 217);
    platform::ImageSurface image(platform::kWhite);
    image.setClientArea(client, ratio);
    platform::Picture picture;
    platform::PictureTarget marks(picture, {client.width(), client.height(), ratio});
    // Both drawings get the same calls through their common base. The casts give the braced list a
    // single element type, without which the loop does not compile.
    for (platform::DrawingTarget* target : {static_cast<platform::DrawingTarget*>(&image),
                                            static_cast<platform::DrawingTarget*>(&marks)}) {
        target->setScale(200, 140);
        target->setPenWidth(pen);
        target->setPoint(x, y, platform::kPureRed);
    }
    // One point must leave one mark. A failed QCOMPARE returns from the test, so front() is not
    // reached on an empty list.
    QCOMPARE(picture.marks.size(), std::size_t{1});
    const PictureMark& mark = picture.marks.front();

    // The middle of the pixels the image painted, in device pixels.
    double sumX = 0, sumY = 0;
    int painted = 0;
    for (int py = 0; py < image.image().height(); ++py) {
        for (int px = 0; px < image.image().width(); ++px) {
            // Only pixels of exactly this colour count, so the white background and any blended
            // shade stay out of the average.
            if (image.image().pixel(px, py) == platform::kPureRed.argb()) {
                // Pixel px covers px to px + 1, so its middle is at px + 0.5. Pixels 94 and 95
                // average to (94.5 + 95.5) / 2 = 95.
                sumX += px + 0.5;
                sumY += py + 0.5;
                ++painted;
            }
        }
    }
    // Keeps the divisions below from dividing by zero when nothing was painted.
    QVERIFY(painted > 0);
    // The mark is in logical units, so it is multiplied by the ratio to meet the image's device
    // pixels.
    QCOMPARE(mark.x1 * ratio, sumX / painted);
    QCOMPARE(mark.y1 * ratio, sumY / painted);
    // std::lround takes halves away from zero: 2 * 1.25 = 2.5 becomes 3, so that mark is 3 / 1.25
    // = 2.4 logical units wide.
    QCOMPARE(mark.width * ratio, static_cast<double>(std::lround(pen * ratio)));
}

void PictureTest::hiddenDotsAreLeftOut_data() {
    QTest::addColumn<std::vector<PictureMark>>("marks");
    // Indices into "marks" of those that must survive, in drawing order.
    QTest::addColumn<std::vector<int>>("kept");
    const platform::Rgb red = platform::kPureRed;
    QTest::newRow("the same dot again: the first goes")
        << std::vector{dot(10, 10, 2), dot(10, 10, 2)} << std::vector{1};
    QTest::newRow("another colour over it: the first goes")
        << std::vector{dot(10, 10, 2), dot(10, 10, 2, red)} << std::vector{1};
    QTest::newRow("a small dot after a big one stays")
        << std::vector{dot(10, 10, 4, red), dot(10, 10, 2)} << std::vector{0, 1};
    // The small dot's far edge is 0.95 + 1 = 1.95 from the big one's centre, within its radius of
    // 2.
    QTest::newRow("a big dot over a small one, off centre")
        << std::vector{dot(10, 10, 2), dot(10.95, 10, 4, red)} << std::vector{1};
    // Here the far edge is at 1.2 + 1 = 2.2, which is 0.2 outside the radius and more than the 0.1
    // allowed.
    QTest::newRow("a big dot that leaves an edge of it")
        << std::vector{dot(10, 10, 2), dot(11.2, 10, 4, red)} << std::vector{0, 1};
    QTest::newRow("a twentieth of a pixel off: hidden")
        << std::vector{dot(10, 10, 2), dot(10.05, 10, 2)} << std::vector{1};
    QTest::newRow("a fifth of a pixel off: seen")
        << std::vector{dot(10, 10, 2), dot(10.2, 10, 2)} << std::vector{0, 1};
    QTest::newRow("a line between changes nothing")
        << std::vector{dot(10, 10, 2), line(0, 10, 20, 10), dot(10, 10, 2)} << std::vector{1, 2};
    QTest::newRow("lines always stay")
        << std::vector{line(0, 0, 5, 5), line(0, 0, 5, 5)} << std::vector{0, 1};
    QTest::newRow("only later dots hide: A B A keeps B and the last A")
        << std::vector{dot(10, 10, 2), dot(10, 10, 2, red), dot(10, 10, 2)} << std::vector{2};
    QTest::newRow("far apart, all stay")
        << std::vector{dot(10, 10, 2), dot(300, 10, 2), dot(10, 400, 2)} << std::vector{0, 1, 2};
}

void PictureTest::hiddenDotsAreLeftOut() {
    QFETCH(std::vector<PictureMark>, marks);
    QFETCH(std::vector<int>, kept);
    platform::Picture picture;
    picture.marks = marks;
    // The last argument is how far a dot may stick out and still count as hidden: 0.05 is dropped,
    // 0.2 is kept.
    const std::size_t dropped = platform::dropHiddenDots(picture, 0.1);
    QCOMPARE(dropped, marks.size() - kept.size());
    QCOMPARE(picture.marks.size(), kept.size());
    // Where the dots are identical, as in the first row, these checks cannot tell which one was
    // kept; only the counts speak there.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const PictureMark& want = marks[static_cast<std::size_t>(kept[i])];
        const PictureMark& got = picture.marks[i];
        QCOMPARE(got.x1, want.x1);
        QCOMPARE(got.kind, want.kind);
        QVERIFY(got.colour == want.colour);
    }
}

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
