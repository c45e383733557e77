// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/drawing/palette.h"
#include "plot/core/surface_plot.h"
#include "plot_recorder.h"

using plot::testing::Fate;
using plot::testing::PlotRecorder;
using plot::testing::RecordedSample;

namespace {

// A dot the plot must set, with its grid sample; positions are figures given
// to 6 decimals.
struct ExpectedDot {
    int t, b1, b2;
    double x, y;
};

// The fate of one sample, and for a dot where it lands (6 decimals).
struct SampleCheck {
    int t, b1, b2;
    Fate fate;
    std::optional<QPointF> at;
};

struct Bounds {
    double left, right, top, bottom;  // user units, 3 decimals
};

// Dots that pass the clip tests but lie right of x = 200, the visible width.
struct RightOfVisible {
    int count;
    double maxX;  // 2 decimals
};

// Samples by fate, in the order of the reference table: dots drawn, of
// them highlights, then the samples that end at the D test, at the M and N
// clip tests, and those that are not finite.
struct Counts {
    int dots, highlights, dNotPositive, clippedM, clippedN, notFinite;
};

struct PlotCase {
    plot::PlotCells cells;
    int Codip;
    double Incr;
    Counts counts;
    QByteArray sha256 = {};  // empty: not checked
    std::optional<ExpectedDot> first = {}, last = {};
    std::optional<Bounds> bounds = {};
    std::vector<SampleCheck> samples = {};
    // Whether every sample of t = 90 is a dot on the centre, exactly.
    bool t90OnCentre = false;
    std::optional<RightOfVisible> rightOfVisible = {};
};

constexpr plot::PlotCells kDefaults{20, 10, 30, 45, 45};
constexpr int kEllipse = 1;
constexpr int kHyperbola = 2;
constexpr double kSixDecimals = 1e-6;

// One whole activation, colour number 0 before it (the first plot).
PlotRecorder activate(const plot::PlotCells& cells, int Codip, double Incr) {
    PlotRecorder recorder;
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    plot.activate(cells, Incr, Codip, Miocolor, recorder, &recorder);
    return recorder;
}

QString describe(const RecordedSample& s) {
    return QStringLiteral("(t %1, b1 %2, b2 %3) fate %4 at (%5, %6)")
        .arg(s.t)
        .arg(s.b1)
        .arg(s.b2)
        .arg(static_cast<int>(s.fate))
        .arg(s.x, 0, 'f', 6)
        .arg(s.y, 0, 'f', 6);
}

bool near(double actual, double expected, double tolerance) {
    return std::abs(actual - expected) <= tolerance;
}

void compareDot(const RecordedSample& dot, const ExpectedDot& expected) {
    QVERIFY2(dot.t == expected.t && dot.b1 == expected.b1 && dot.b2 == expected.b2 &&
                 near(dot.x, expected.x, kSixDecimals) && near(dot.y, expected.y, kSixDecimals),
             qPrintable(describe(dot)));
}

void compareCounts(const PlotRecorder& recorder, const PlotCase& c) {
    QVERIFY(!recorder.outOfOrder);
    QCOMPARE(static_cast<int>(recorder.samples.size()), PlotRecorder::kSamples);
    const int highlights = recorder.count(Fate::Highlight);
    QCOMPARE(recorder.count(Fate::Ordinary) + highlights, c.counts.dots);
    QCOMPARE(highlights, c.counts.highlights);
    QCOMPARE(recorder.count(Fate::DNotPositive), c.counts.dNotPositive);
    QCOMPARE(recorder.count(Fate::ClippedByM), c.counts.clippedM);
    QCOMPARE(recorder.count(Fate::ClippedByN), c.counts.clippedN);
    QCOMPARE(recorder.count(Fate::NotFinite), c.counts.notFinite);
}

void compareSamples(const PlotRecorder& recorder, const std::vector<SampleCheck>& checks) {
    for (const SampleCheck& check : checks) {
        const RecordedSample& s = recorder.at(check.t, check.b1, check.b2);
        bool ok = s.fate == check.fate;
        if (check.at) {
            ok = ok && near(s.x, check.at->x(), kSixDecimals) &&
                 near(s.y, check.at->y(), kSixDecimals);
        }
        QVERIFY2(ok, qPrintable(describe(s)));
    }
}

void compareBounds(const std::vector<RecordedSample>& dots, const Bounds& bounds) {
    const auto [minX, maxX] = std::minmax_element(
        dots.begin(), dots.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        dots.begin(), dots.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    constexpr double kThreeDecimals = 5e-4;
    QVERIFY2(near(minX->x, bounds.left, kThreeDecimals), qPrintable(describe(*minX)));
    QVERIFY2(near(maxX->x, bounds.right, kThreeDecimals), qPrintable(describe(*maxX)));
    QVERIFY2(near(minY->y, bounds.top, kThreeDecimals), qPrintable(describe(*minY)));
    QVERIFY2(near(maxY->y, bounds.bottom, kThreeDecimals), qPrintable(describe(*maxY)));
}

void compareT90OnCentre(const PlotRecorder& recorder) {
    const int step = plot::SurfacePlot::kStepDegrees;
    for (int b1 = 0; b1 <= 180; b1 += step) {
        for (int b2 = 0; b2 <= 180; b2 += step) {
            const RecordedSample& s = recorder.at(90, b1, b2);
            const bool dot = s.fate == Fate::Ordinary || s.fate == Fate::Highlight;
            QVERIFY2(dot && s.x == 110.0f && s.y == 70.0f, qPrintable(describe(s)));
        }
    }
}

void compareRightOfVisible(const std::vector<RecordedSample>& dots, const RightOfVisible& right) {
    int count = 0;
    double maxX = 0.0;
    for (const RecordedSample& dot : dots) {
        if (dot.x > 200.0f) {
            ++count;
            maxX = std::max(maxX, double{dot.x});
        }
    }
    QCOMPARE(count, right.count);
    QVERIFY2(near(maxX, right.maxX, 5e-3), qPrintable(QString::number(maxX, 'f', 6)));
}

void comparePlot(const PlotCase& c) {
    const PlotRecorder recorder = activate(c.cells, c.Codip, c.Incr);
    compareCounts(recorder, c);
    const std::vector<RecordedSample> dots = recorder.dots();
    for (const RecordedSample& dot : dots) {
        QVERIFY2(std::isfinite(dot.x) && std::isfinite(dot.y), qPrintable(describe(dot)));
    }
    if (!c.sha256.isEmpty()) {
        QCOMPARE(recorder.dotDigest(), c.sha256);
    }
    if (c.first) {
        compareDot(dots.front(), *c.first);
    }
    if (c.last) {
        compareDot(dots.back(), *c.last);
    }
    if (c.bounds) {
        compareBounds(dots, *c.bounds);
    }
    compareSamples(recorder, c.samples);
    if (c.t90OnCentre) {
        compareT90OnCentre(recorder);
    }
    if (c.rightOfVisible) {
        compareRightOfVisible(dots, *c.rightOfVisible);
    }
}

}  // namespace

Q_DECLARE_METATYPE(PlotCase)
Q_DECLARE_METATYPE(plot::PlotCells)

class TestSurfacePlot : public QObject {
    Q_OBJECT

private slots:
    void referencePlots_data();
    void referencePlots() {
        QFETCH(PlotCase, plot);
        comparePlot(plot);
    }

    void unusableNumbersDrawNoGarbage_data();
    void unusableNumbersDrawNoGarbage() {
        QFETCH(PlotCase, plot);
        comparePlot(plot);
    }

    void setUp_data();
    void setUp();

    void colourNumber_data();
    void colourNumber();
};

void TestSurfacePlot::referencePlots_data() {
    QTest::addColumn<PlotCase>("plot");
    // Figures computed independently of the program: counts of each fate,
    // SHA-256 of the dots (x, y single LE, highlight byte), named dots.
    QTest::newRow("ellipse, alfa = beta = 45") << PlotCase{
        .cells = kDefaults,
        .Codip = kEllipse,
        .Incr = 0.7,
        .counts = {50653, 2664, 0, 0, 0, 0},
        .sha256 = "5312f9b10df8e7c820ea514813630e42180138ac35fb69a3ca4dd506039648d7",
        .first = ExpectedDot{0, 0, 0, 110, 57.888542},
        .last = ExpectedDot{180, 180, 180, 110, 22.111456},
        .bounds = Bounds{87.640, 132.360, 17.640, 74.138},
        // Both cosines -4.4e-8: an ordinary dot on the diagonal, far from
        // both sections; one of the two at 90 is a section.
        .samples = {{0, 90, 90, Fate::Ordinary, {}},
                    {0, 90, 0, Fate::Highlight, {}},
                    {0, 0, 90, Fate::Highlight, {}}},
        .t90OnCentre = true,
    };
    QTest::newRow("hyperbola, alfa = beta = 45") << PlotCase{
        .cells = kDefaults,
        .Codip = kHyperbola,
        .Incr = 0.7,
        .counts = {9756, 1332, 40515, 124, 258, 0},
        .sha256 = "f65a91c01ff13d36993f6780315c1122960b0476f28084ba4d10299e70b5c4b1",
        .first = ExpectedDot{0, 0, 65, 88.391098, 93.242455},
        // q = 2m: cos 60 rounds a hair below 1/2 and cos 120 a hair past it,
        // so D is just above 0 at b2 = 60 and just below at b2 = 120.
        .samples = {{0, 0, 60, Fate::ClippedByM, {}},
                    {180, 180, 60, Fate::ClippedByM, {}},
                    {90, 0, 60, Fate::Ordinary, {}},
                    {0, 0, 120, Fate::DNotPositive, {}},
                    {90, 180, 120, Fate::DNotPositive, {}}},
        .rightOfVisible = RightOfVisible{10, 216.16},
    };
    QTest::newRow("ellipse, alfa = 30, beta = 60") << PlotCase{
        .cells = {20, 10, 30, 30, 60},
        .Codip = kEllipse,
        .Incr = 0.7,
        .counts = {50653, 2664, 0, 0, 0, 0},
        .sha256 = "d1869d4773093b25376f2b9fdb4b8637081a74713e91857b3a2379d68db2c371",
        .first = ExpectedDot{0, 0, 0, 105.370102, 57.279007},
        .last = ExpectedDot{180, 180, 180, 114.629898, 22.720993},
    };
    QTest::newRow("hyperbola, q = 10, m = 20") << PlotCase{
        .cells = {10, 20, 30, 45, 45},
        .Codip = kHyperbola,
        .Incr = 0.7,
        .counts = {39651, 1369, 10138, 340, 524, 0},
        .sha256 = "659ca13961fc3e4156f67d1a7fa25cf7719b84f83879c33f6eec3d78465eb470",
        // |q| < |m|: b1 = b2 = 90 leaves D > 0, a highlight off the section.
        .samples = {{0, 90, 90, Fate::Highlight, QPointF(110, 16.905989)}},
    };
    QTest::newRow("hyperbola, q = m = 20") << PlotCase{
        .cells = {20, 20, 30, 45, 45},
        .Codip = kHyperbola,
        .Incr = 0.7,
        .counts = {21920, 1332, 26011, 1140, 1582, 0},
        .sha256 = "e5960db55475c6419ceed954deed3432e863d9cbb052ae352e112d47f711816e",
        // q = m: D is exactly 0 at b1 = b2 = 90.
        .samples = {{0, 90, 90, Fate::DNotPositive, {}}},
    };
    QTest::newRow("ellipse, q = m = 0: every sample 0 / 0") << PlotCase{
        .cells = {0, 0, 30, 45, 45},
        .Codip = kEllipse,
        .Incr = 0.7,
        .counts = {0, 0, 0, 0, 0, 50653},
        .sha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
    };
    QTest::newRow("ellipse, Incr 0.75") << PlotCase{
        .cells = kDefaults,
        .Codip = kEllipse,
        .Incr = 0.75,
        .counts = {50653, 2664, 0, 0, 0, 0},
        .sha256 = "68824847559c5ab533a8c5cabef94e2ef736eca31c64fc86baa25f1450de8284",
    };
    QTest::newRow("any figure choice but 1 is the hyperbola") << PlotCase{
        .cells = kDefaults,
        .Codip = 0,
        .Incr = 0.7,
        .counts = {9756, 1332, 40515, 124, 258, 0},
        .sha256 = "f65a91c01ff13d36993f6780315c1122960b0476f28084ba4d10299e70b5c4b1",
    };
}

void TestSurfacePlot::unusableNumbersDrawNoGarbage_data() {
    QTest::addColumn<PlotCase>("plot");
    // q^2 overflows: K and D are infinite, K / D is not a number.
    QTest::newRow("ellipse, q = 1e200") << PlotCase{
        .cells = {1e200, 10, 30, 45, 45},
        .Codip = kEllipse,
        .Incr = 0.7,
        .counts = {0, 0, 0, 0, 0, 50653},
    };
    // D = -infinity: the D test comes first.
    QTest::newRow("hyperbola, q = 1e200") << PlotCase{
        .cells = {1e200, 10, 30, 45, 45},
        .Codip = kHyperbola,
        .Incr = 0.7,
        .counts = {0, 0, 50653, 0, 0, 0},
    };
    QTest::newRow("hyperbola, m = 1e200") << PlotCase{
        .cells = {10, 1e200, 30, 45, 45},
        .Codip = kHyperbola,
        .Incr = 0.7,
        .counts = {0, 0, 0, 0, 0, 50653},
    };
    // D = infinity - infinity is not a number: not a D <= 0.
    QTest::newRow("hyperbola, q = m = 1e200") << PlotCase{
        .cells = {1e200, 1e200, 30, 45, 45},
        .Codip = kHyperbola,
        .Incr = 0.7,
        .counts = {0, 0, 0, 0, 0, 50653},
    };
    // Only K overflows: every radius is infinite, and in each sample one of M
    // and N is infinite, the other not a number. Neither counts as clipped.
    QTest::newRow("ellipse, q = m = 1e80") << PlotCase{
        .cells = {1e80, 1e80, 30, 45, 45},
        .Codip = kEllipse,
        .Incr = 0.7,
        .counts = {0, 0, 0, 0, 0, 50653},
    };
    // Finite but far above the band at every height, t = 90 included.
    QTest::newRow("ellipse, p = 1e300") << PlotCase{
        .cells = {20, 10, 1e300, 45, 45},
        .Codip = kEllipse,
        .Incr = 0.7,
        .counts = {0, 0, 0, 0, 50653, 0},
    };
    // q^2 m^2 underflows to K = 0, so every radius is 0, but D underflows to
    // 0 as well where both cosines are -4.4e-8: 0 / 0 there and only there.
    // The other dots are drawn, on the axis.
    QTest::newRow("ellipse, q = m = 1e-160") << PlotCase{
        .cells = {1e-160, 1e-160, 30, 45, 45},
        .Codip = kEllipse,
        .Incr = 0.7,
        .counts = {50616, 2664, 0, 0, 0, 37},
        .samples = {{0, 90, 90, Fate::NotFinite, {}},
                    {180, 90, 90, Fate::NotFinite, {}},
                    {0, 0, 0, Fate::Ordinary, QPointF(110, 40)},
                    {0, 90, 0, Fate::Highlight, QPointF(110, 40)}},
    };
}

void TestSurfacePlot::setUp_data() {
    QTest::addColumn<plot::PlotCells>("cells");
    QTest::addColumn<double>("Incr");
    QTest::addColumn<double>("cosAlfa");
    QTest::addColumn<double>("cosBeta");
    QTest::addColumn<float>("scaleHeight");

    // P1 is rounded to single, so cos 60 misses 1/2.
    QTest::newRow("alfa = beta = 45, Incr 0.7")
        << kDefaults << 0.7 << 0.7071067854885726 << 0.7071067854885726 << 140.0f;
    QTest::newRow("alfa = 30, beta = 60, Incr 0.75")
        << plot::PlotCells{20, 10, 30, 30, 60} << 0.75 << 0.8660254058124327 << 0.5000000070251776
        << 150.0f;
}

void TestSurfacePlot::setUp() {
    QFETCH(plot::PlotCells, cells);
    QFETCH(double, Incr);
    QFETCH(double, cosAlfa);
    QFETCH(double, cosBeta);
    QFETCH(float, scaleHeight);

    PlotRecorder recorder;
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    plot.activate(cells, Incr, kEllipse, Miocolor, recorder);

    QCOMPARE(double{plot.P1}, 0.01745329238474369);
    // Exact: every bit of the cosines moves dots.
    QVERIFY2(plot.CA == cosAlfa && plot.SA == cosAlfa,
             qPrintable(QString::number(plot.CA, 'g', 17)));
    QVERIFY2(plot.CB == cosBeta && plot.SB == cosBeta,
             qPrintable(QString::number(plot.CB, 'g', 17)));
    QCOMPARE(recorder.scaleWidth(), 200.0f);
    QCOMPARE(recorder.scaleHeight(), scaleHeight);
    QCOMPARE(plot.CX, 110.0f);
    QCOMPARE(plot.CY, scaleHeight / 2);

    // The upper half of the vertical axis, in the final scale, black at pen 2.
    QCOMPARE(recorder.lines.size(), std::size_t{1});
    const auto& axis = recorder.lines.front();
    QCOMPARE(axis.x1, 110.0f);
    QCOMPARE(axis.y1, 0.0f);
    QCOMPARE(axis.x2, 110.0f);
    QCOMPARE(axis.y2, scaleHeight / 2);
    QVERIFY(axis.colour == platform::kBlack);
    QCOMPARE(axis.penWidth, 2);
    QCOMPARE(axis.scaleWidth, 200.0f);
    QCOMPARE(axis.scaleHeight, scaleHeight);
    // Plots pile up: an activation never clears.
    QCOMPARE(recorder.clears, 0);

    // The window's variables end on the last sample, (180, 180, 180), a dot.
    const RecordedSample& last = recorder.samples.back();
    QCOMPARE(static_cast<float>(plot.CX + plot.M), last.x);
    QCOMPARE(static_cast<float>(plot.CY + plot.N), last.y);
    QCOMPARE(plot.Z, plot.PP * plot.C3);
}

void TestSurfacePlot::colourNumber_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("paletteEntry");

    QTest::newRow("first plot: 0 -> 1, navy") << 0 << 1 << 1;
    QTest::newRow("last of the cycle: 6 -> 7") << 6 << 7 << 7;
    QTest::newRow("past the palette: 15 -> 16 is entry 0") << 15 << 16 << 0;
    QTest::newRow("16 -> 17 is entry 1") << 16 << 17 << 1;
    QTest::newRow("16-bit wrap: 32767 -> -32768, entry 0") << 32767 << -32768 << 0;
    QTest::newRow("negative: -6 -> -5 is entry 11") << -6 << -5 << 11;
}

void TestSurfacePlot::colourNumber() {
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, paletteEntry);

    PlotRecorder recorder;
    plot::SurfacePlot plot;
    auto Miocolor = static_cast<std::int16_t>(before);
    plot.activate(kDefaults, 0.7, kEllipse, Miocolor, recorder, &recorder);

    QCOMPARE(int{Miocolor}, after);
    const platform::Rgb ordinary = platform::kPalette[static_cast<std::size_t>(paletteEntry)];
    int highlights = 0;
    for (const RecordedSample& dot : recorder.dots()) {
        const bool highlight = dot.fate == Fate::Highlight;
        highlights += highlight ? 1 : 0;
        const platform::Rgb colour = highlight ? platform::kPureRed : ordinary;
        QVERIFY2(dot.colour == colour, qPrintable(describe(dot)));
        QCOMPARE(dot.penWidth, highlight ? 4 : 2);
    }
    QCOMPARE(highlights, 2664);
}

QTEST_GUILESS_MAIN(TestSurfacePlot)
#include "tst_surface_plot.moc"
