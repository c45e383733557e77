// SPDX-License-Identifier: GPL-3.0-or-later
// The two pages as pictures: ink wherever the layout puts a run and nowhere
// else, the red capitals of the advice page, and nothing but blank page
// below the bottom edge of each page's panel.
#include <QTest>
#include <cmath>

#include "intro/introduction_page.h"
#include "page_reading.h"
#include "parameters/advice_page.h"
#include "platform/widgets/fonts.h"

using page_reading::deviceRect;
using typesetting::Page;
using typesetting::PlacedRun;

namespace {

// Renders the two pages at three device pixel ratios and checks the pixels against the page's own
// list of placed runs. One shared table of rows feeds all four tests; each test builds its page by
// name, paints it over the same grey and reads the image back. That grey is used both for painting
// and for telling ink from blank page, so the two uses must stay the same colour.
const QColor kBackground(240, 240, 240);
constexpr double kTwipsPerPixel = 15.0;

// Both margins are needed: greys have equal channels and fail, while red blended half and half
// with the background, about (247, 120, 120), still passes.
bool isReddish(QRgb pixel) {
    return qRed(pixel) > qGreen(pixel) + 60 && qRed(pixel) > qBlue(pixel) + 60;
}

// Names other than "introduction" all give the advice page, so a third page needs its own branch
// here as well as its rows.
Page pageNamed(const QString& name) {
    return name == QLatin1String("introduction") ? intro::introductionPage()
                                                 : parameters::advicePage();
}

// Runs of the page whose ink may lie at a pixel, a device pixel of slack
// given for antialiasing.
bool isInsideSomeRun(const Page& page, const QImage& image, QPoint pixel) {
    for (const PlacedRun& run : page.runs()) {
        // Null ink has to be skipped before the widening: its empty device rectangle, grown by one
        // pixel each way, would cover pixel 0, 0 and excuse stray ink there.
        if (!run.ink().isNull() &&
            deviceRect(image, run.ink()).adjusted(-1, -1, 1, 1).contains(pixel)) {
            return true;
        }
    }
    return false;
}

}  // namespace

class PagePixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::installFontSubstitutes(); }

    void pictures_data();
    void everyRunLeavesInk();
    // Qt Test finds a test's rows by the name of the test plus _data, so each test needs its own
    // forwarding slot.
    void everyRunLeavesInk_data() { pictures_data(); }
    void nothingIsDrawnOutsideTheRuns();
    void nothingIsDrawnOutsideTheRuns_data() { pictures_data(); }
    void onlyTheConstantsAreRed();
    void onlyTheConstantsAreRed_data() { pictures_data(); }
    void belowThePanelThePageIsBlank();
    void belowThePanelThePageIsBlank_data() { pictures_data(); }
};

void PagePixelsTest::pictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("ratio");
    // The height of the panel's inner area that shows the page: the advice
    // panel loses a pixel at top and bottom to its frame.
    QTest::addColumn<double>("shownTwips");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("introduction at %.1fx", ratio)
            << QStringLiteral("introduction") << ratio << 7095.0;
        // The frame takes 30 twips, leaving 2145, or 143 logical pixels; the introduction's 7095
        // twips are 473.
        QTest::addRow("advice at %.1fx", ratio)
            << QStringLiteral("advice") << ratio << 2175.0 - 2.0 * kTwipsPerPixel;
    }
}

void PagePixelsTest::everyRunLeavesInk() {
    QFETCH(QString, name);
    QFETCH(qreal, ratio);
    const Page page = pageNamed(name);
    const QImage image = page.toImage(ratio, kBackground);
    QCOMPARE(image.width(), static_cast<int>(std::ceil(page.size().width() * ratio)));
    QCOMPARE(image.height(), static_cast<int>(std::ceil(page.size().height() * ratio)));
    for (const PlacedRun& run : page.runs()) {
        if (run.ink().isNull()) {
            continue;
        }
        // A few device pixels of ink per character at the least.
        const int characters =
            run.kind == PlacedRun::Kind::Text ? run.text.simplified().size() : 10;
        const int ink = page_reading::inkPixels(image, run.ink(), kBackground);
        // The floor grows with the text but not with the ratio: text that simplifies to five
        // characters needs 20 pixels, a formula, counted as ten, needs 40. Simplifying first keeps
        // padding and repeated spaces from raising the demand.
        QVERIFY2(
            ink >= 4 * characters,
            qPrintable(QStringLiteral("%1 on line %2: %3").arg(run.text).arg(run.line).arg(ink)));
    }
}

void PagePixelsTest::nothingIsDrawnOutsideTheRuns() {
    QFETCH(QString, name);
    QFETCH(qreal, ratio);
    const Page page = pageNamed(name);
    const QImage image = page.toImage(ratio, kBackground);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison is exact, so even the faintest antialiased fringe must fall within a
            // run's widened ink.
            if (image.pixel(x, y) != kBackground.rgb()) {
                QVERIFY2(isInsideSomeRun(page, image, QPoint(x, y)),
                         qPrintable(QStringLiteral("stray ink at %1, %2").arg(x).arg(y)));
            }
        }
    }
}

void PagePixelsTest::onlyTheConstantsAreRed() {
    QFETCH(QString, name);
    QFETCH(qreal, ratio);
    const Page page = pageNamed(name);
    const QImage image = page.toImage(ratio, kBackground);
    int redRuns = 0;
    for (const PlacedRun& run : page.runs()) {
        if (run.ink().isNull()) {
            continue;
        }
        const QRect area = deviceRect(image, run.ink());
        int red = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                red += isReddish(image.pixel(x, y)) ? 1 : 0;
            }
        }
        if (run.text == QLatin1String("VALORI DELLE COSTANTI")) {
            // The 21 characters of this text need more than 420 reddish pixels, at every ratio.
            QVERIFY(red > 20 * run.text.size());
            ++redRuns;
        } else {
            // Not one reddish pixel is tolerated here, so this also fails if the red capitals
            // reach into a neighbouring run's ink.
            QCOMPARE(red, 0);
        }
    }
    // The capitals must come as one run: split in two, neither piece would match the text and the
    // count would stay at zero.
    QCOMPARE(redRuns, name == QLatin1String("advice") ? 1 : 0);
}

void PagePixelsTest::belowThePanelThePageIsBlank() {
    QFETCH(QString, name);
    QFETCH(qreal, ratio);
    QFETCH(double, shownTwips);
    const Page page = pageNamed(name);
    const QImage image = page.toImage(ratio, kBackground);
    // Rounding down puts a row that straddles the panel's edge among those that must be blank: for
    // the advice page at 1.5x, 143 * 1.5 = 214.5, so checking starts at row 214.
    const int firstHiddenRow = static_cast<int>(std::floor(shownTwips / kTwipsPerPixel * ratio));
    // Without a row below the edge the loop would not run and the test would pass having checked
    // nothing.
    QVERIFY(firstHiddenRow < image.height());
    for (int y = firstHiddenRow; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QVERIFY2(image.pixel(x, y) == kBackground.rgb(),
                     qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(PagePixelsTest)
#include "page_pixels_test.moc"
