// SPDX-License-Identifier: GPL-3.0-or-later
// What the plot window tells a screen reader after a plot.
#include <QTest>

#include "platform/drawing/palette.h"
#include "plot/core/dots_in_window.h"
#include "plot/core/plot_description.h"
#include "plot/core/surface_plot.h"
#include "recording_target.h"

// Checks the Italian sentence that describes a plot, and the two flags it depends on: whether
// ordinary dots and section dots fell inside the window. The sentence is tested by filling in
// PlotFacts by hand. The flags are tested by putting DotsInWindow in front of a recording target,
// first with single points and then with whole plots drawn by SurfacePlot. The colour names are
// also held against the palette the dots are drawn with, so that words and drawing cannot drift
// apart.
class PlotDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void dotsColourAgreesWithPunti_data();
    void dotsColourAgreesWithPunti();
    void describesThePlot_data();
    void describesThePlot();
    void dotsCountOnlyInsideTheWindow_data();
    void dotsCountOnlyInsideTheWindow();
    void wholePlotsThatShowNothing_data();
    void wholePlotsThatShowNothing();
};

void PlotDescriptionTest::dotsColourAgreesWithPunti_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QColor>("rgb");
    QTest::addColumn<QString>("words");
    // Every palette entry, named for its colour: the seven of the plot cycle
    // and the rest, which the counter reaches when the plot window comes to
    // the front without "AVANTI". Simple colours agree with "punti".
    const struct {
        // The palette number, the colour it must draw and the Italian words for it, in that order.
        int number;
        QColor rgb;
        const char* words;
    } entries[] = {
        {0, QColor(0, 0, 0), "neri"},
        {1, QColor(0, 0, 128), "blu scuro"},
        {2, QColor(0, 128, 0), "verde scuro"},
        {3, QColor(0, 128, 128), "verde acqua"},
        {4, QColor(128, 0, 0), "rosso scuro"},
        {5, QColor(128, 0, 128), "viola"},
        {6, QColor(128, 128, 0), "verde oliva"},
        {7, QColor(192, 192, 192), "grigio chiaro"},
        {8, QColor(128, 128, 128), "grigi"},
        {9, QColor(0, 0, 255), "blu"},
        {10, QColor(0, 255, 0), "verdi"},
        {11, QColor(0, 255, 255), "ciano"},
        {12, QColor(255, 0, 0), "rossi"},
        {13, QColor(255, 0, 255), "magenta"},
        {14, QColor(255, 255, 0), "gialli"},
        {15, QColor(255, 255, 255), "bianchi"},
        // The counter past the palette takes the entry it draws with.
        {16, QColor(0, 0, 0), "neri"},
        {24, QColor(128, 128, 128), "grigi"},
        {-1, QColor(255, 255, 255), "bianchi"},
    };
    // The number in the row name keeps rows apart when the words repeat, as in "0 neri" and "16
    // neri".
    for (const auto& entry : entries) {
        QTest::addRow("%d %s", entry.number, entry.words)
            << entry.number << entry.rgb << QString::fromUtf8(entry.words);
    }
}

void PlotDescriptionTest::dotsColourAgreesWithPunti() {
    QFETCH(int, number);
    QFETCH(QColor, rgb);
    QFETCH(QString, words);
    // The name belongs to the colour the dots are drawn in.
    const platform::Rgb drawn = platform::paletteColour(number);
    // Checks the drawn colour first: a changed palette entry fails here, before its name is looked
    // at.
    QCOMPARE(QColor(drawn.red, drawn.green, drawn.blue), rgb);
    // The last two members, for ordinary dots and sections, are left to their defaults. The text
    // expected below mentions both, so those defaults must mean that both are shown.
    const plot::PlotFacts facts{true, "20", "10", "30", "45", "45", number};
    const QString said = QString::fromStdString(plot::plotDescription(facts, 1));
    // The text on both sides pins the whole name: without ", sezioni" after it, "blu" would also
    // be found in "blu scuro".
    QVERIFY2(said.contains(QStringLiteral(". Punti ") + words + QStringLiteral(", sezioni")),
             qPrintable(said));
}

void PlotDescriptionTest::describesThePlot_data() {
    QTest::addColumn<bool>("elliptic");
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("ordinary");
    QTest::addColumn<bool>("sections");
    QTest::addColumn<int>("plots");
    QTest::addColumn<QString>("said");
    // The part all rows share. The numbers are given as text, so "0,5" must appear with its comma
    // exactly as it was passed.
    const QString values = QStringLiteral(": q = 20; m = 10; p = 0,5; alfa = 45°; beta = -30°. ");
    QTest::newRow("first ellipse") << true << 1 << true << true << 1
                                   << "Paraboloide ellittico" + values +
                                          "Punti blu scuro, sezioni principali in rosso. "
                                          "1 grafico nella finestra.";
    // The hyperbola has one principal section.
    QTest::newRow("second, hyperbola") << false << 2 << true << true << 2
                                       << "Paraboloide iperbolico" + values +
                                              "Punti verde scuro, sezione principale in rosso. "
                                              "2 grafici nella finestra.";
    // Without section dots the sentence about the dots ends at the colour, and red is not
    // mentioned.
    QTest::newRow("no section in the window")
        << true << 3 << true << false << 1
        << "Paraboloide ellittico" + values + "Punti verde acqua. 1 grafico nella finestra.";
    // With no ordinary dots the colour is left out, although the row still passes one.
    QTest::newRow("sections alone, ellipse")
        << true << 4 << false << true << 3
        << "Paraboloide ellittico" + values +
               "Solo le sezioni principali in rosso. 3 grafici nella finestra.";
    QTest::newRow("section alone, hyperbola")
        << false << 4 << false << true << 1
        << "Paraboloide iperbolico" + values +
               "Solo la sezione principale in rosso. 1 grafico nella finestra.";
    // The number of plots is still told when the latest one shows nothing.
    QTest::newRow("nothing in the window")
        << true << 5 << false << false << 2
        << "Paraboloide ellittico" + values +
               "Nessun punto nella finestra. 2 grafici nella finestra.";
}

void PlotDescriptionTest::describesThePlot() {
    QFETCH(bool, elliptic);
    QFETCH(int, colour);
    QFETCH(bool, ordinary);
    QFETCH(bool, sections);
    QFETCH(int, plots);
    QFETCH(QString, said);
    // Filled by position: the kind, then q, m, p, alfa and beta as text, then the colour and the
    // two flags. Two texts swapped would still compile.
    const plot::PlotFacts facts{elliptic, "20",   "10",     "0,5",   "45",
                                "-30",    colour, ordinary, sections};
    QCOMPARE(QString::fromStdString(plot::plotDescription(facts, plots)), said);
}

void PlotDescriptionTest::dotsCountOnlyInsideTheWindow_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    // The pen tells the kinds apart: width 2 is an ordinary dot, width 4 a section dot. A point
    // outside expects neither flag.
    QTest::addColumn<int>("pen");
    QTest::addColumn<bool>("ordinary");
    QTest::addColumn<bool>("sections");
    // A scale of 200 x 140 units; the clip band lets x run to 220.
    QTest::newRow("centre") << 110.0f << 70.0f << 2 << true << false;
    QTest::newRow("section dot") << 110.0f << 70.0f << 4 << false << true;
    // The edges belong to the window: 0 and the full 200 or 140 still count.
    QTest::newRow("top-left corner") << 0.0f << 0.0f << 2 << true << false;
    QTest::newRow("right edge") << 200.0f << 70.0f << 2 << true << false;
    QTest::newRow("bottom edge") << 110.0f << 140.0f << 4 << false << true;
    // Half a unit past the edge is already outside.
    QTest::newRow("right of the window") << 200.5f << 70.0f << 2 << false << false;
    // 216.16 lies between the window's edge at 200 and the band's at 220, so it passes the
    // clipping and still must not count.
    QTest::newRow("section right of it") << 216.16f << 70.0f << 4 << false << false;
    QTest::newRow("below the window") << 110.0f << 140.5f << 2 << false << false;
    QTest::newRow("left of the window") << -0.5f << 70.0f << 2 << false << false;
    QTest::newRow("above the window") << 110.0f << -0.5f << 4 << false << false;
}

void PlotDescriptionTest::dotsCountOnlyInsideTheWindow() {
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, pen);
    QFETCH(bool, ordinary);
    QFETCH(bool, sections);
    RecordingTarget window;
    // The wrapper takes the place of the window as drawing target, notes what falls inside and
    // hands the calls on.
    plot::DotsInWindow<RecordingTarget> dots(window);
    // The scale comes before the point, because it gives the bounds the point is judged against.
    dots.setScale(200, 140);
    dots.setPenWidth(pen);
    // Red for both kinds, so a row with pen 2 shows that the colour does not make a section dot.
    dots.setPoint(x, y, platform::kPureRed);
    QCOMPARE(dots.ordinaryDotsShown(), ordinary);
    QCOMPARE(dots.sectionDotsShown(), sections);
    // Every call reaches the window all the same.
    QCOMPARE(window.points.size(), std::size_t{1});
    QCOMPARE(window.points[0].penWidth, pen);
    // ... where it was asked to go, inside or not.
    QCOMPARE(window.points[0].x, x);
    QCOMPARE(window.points[0].y, y);
}

void PlotDescriptionTest::wholePlotsThatShowNothing_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<int>("Codip");
    // The counter handed to the plot, not the palette entry of the dots: the row for palette red
    // passes 11 to draw in 12.
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("ordinary");
    QTest::addColumn<bool>("sections");
    QTest::newRow("the defaults") << 20.0 << 10.0 << 1 << 0 << true << true;
    QTest::newRow("hyperbola") << 20.0 << 10.0 << 2 << 0 << true << true;
    // Ordinary dots in palette red (12) are still ordinary dots.
    QTest::newRow("dots in palette red") << 20.0 << 10.0 << 1 << 11 << true << true;
    // 0 / 0 in every sample: no finite point at all.
    QTest::newRow("q = m = 0") << 0.0 << 0.0 << 1 << 0 << false << false;
    // Every sample, t = 90 included, lands far outside the band.
    QTest::newRow("every point clipped") << 1e10 << 1e10 << 1 << 0 << false << false;
}

void PlotDescriptionTest::wholePlotsThatShowNothing() {
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(int, Codip);
    QFETCH(int, colour);
    QFETCH(bool, ordinary);
    QFETCH(bool, sections);
    // Needed as something to draw on; what it records is not looked at in this test.
    RecordingTarget window;
    plot::DotsInWindow<RecordingTarget> dots(window);
    plot::SurfacePlot plot;
    auto Miocolor = static_cast<std::int16_t>(colour);
    // Only q, m, Codip and the colour change between rows. The test sets no scale or pen itself,
    // so those calls are left to the plot.
    plot.activate({q, m, 30, 45, 45}, 0.7, Codip, Miocolor, dots);
    // Both flags are compared in every row, so a plot that shows nothing must leave the two of
    // them false.
    QCOMPARE(dots.ordinaryDotsShown(), ordinary);
    QCOMPARE(dots.sectionDotsShown(), sections);
}

QTEST_MAIN(PlotDescriptionTest)
#include "plot_description_test.moc"
