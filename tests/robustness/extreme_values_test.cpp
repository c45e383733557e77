// SPDX-License-Identifier: GPL-3.0-or-later
#include <QElapsedTimer>
#include <QImage>
#include <QLocale>
#include <QTest>
#include <cmath>
#include <vector>

#include "extreme_cases.h"
#include "platform/widgets/image_surface.h"
#include "plot/core/surface_plot.h"
#include "recording_target.h"

// Extreme parameters through the real plot code, into a recording of every
// drawing call and into the pixel surface the plot window uses.
class ExtremeValuesTest : public QObject {
    Q_OBJECT

private slots:
    void plotStaysFiniteInsideAndRecovers_data();
    void plotStaysFiniteInsideAndRecovers();
};

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kPlotLimitMs = 60000;
#else
constexpr qint64 kPlotLimitMs = 10000;
#endif

const QSize kClientArea(800, 600);  // logical pixels, as on a small maximized window
const platform::Rgb kBackground{240, 240, 240};
const plot::PlotCells kNormal{20, 10, 30, 45, 45};
constexpr int kSamples =
    plot::SurfacePlot::kGridSize * plot::SurfacePlot::kGridSize * plot::SurfacePlot::kGridSize;

class SkipCounter final : public plot::SampleObserver {
public:
    void skipped(std::int16_t, std::int16_t, std::int16_t, plot::SkipReason) override { ++count; }
    int count = 0;
};

bool finite(float a, float b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Every pixel of the image that is not background lies within a dot's reach
// (pen 4 at most) of a recorded dot or on the recorded axis: a write that
// wrapped to another row, or landed anywhere else, shows up here.
int strayPixels(const QImage& image, const RecordingTarget& recorded) {
    const double fx = image.width() / static_cast<double>(recorded.scaleWidth());
    const double fy = image.height() / static_cast<double>(recorded.scaleHeight());
    std::vector<bool> reach(static_cast<std::size_t>(image.width() * image.height()), false);
    const auto mark = [&](double x0, double y0, double x1, double y1) {
        const int left = std::max(0, static_cast<int>(std::floor(x0 * fx)) - 3);
        const int right = std::min(image.width() - 1, static_cast<int>(std::floor(x1 * fx)) + 3);
        const int top = std::max(0, static_cast<int>(std::floor(y0 * fy)) - 3);
        const int bottom = std::min(image.height() - 1, static_cast<int>(std::floor(y1 * fy)) + 3);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                reach[static_cast<std::size_t>(y * image.width() + x)] = true;
            }
        }
    };
    for (const auto& p : recorded.points) {
        mark(p.x, p.y, p.x, p.y);
    }
    for (const auto& l : recorded.lines) {
        mark(std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2),
             std::max(l.y1, l.y2));
    }
    int stray = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool drawn = (row[x] | 0xff000000u) != kBackground.argb();
            stray += drawn && !reach[static_cast<std::size_t>(y * image.width() + x)] ? 1 : 0;
        }
    }
    return stray;
}

bool samePoints(const RecordingTarget& a, const RecordingTarget& b) {
    if (a.points.size() != b.points.size() || a.lines.size() != b.lines.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        const auto &p = a.points[i], &q = b.points[i];
        if (p.x != q.x || p.y != q.y || !(p.colour == q.colour) || p.penWidth != q.penWidth) {
            return false;
        }
    }
    return true;
}

// A surface that points into its own image cannot be copied: it is made in
// place and given the window's size.
void sizeLikeAWindow(platform::ImageSurface& surface) {
    surface.setClientArea(kClientArea, 1.0);
}

}  // namespace

void ExtremeValuesTest::plotStaysFiniteInsideAndRecovers_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    QTest::addColumn<int>("codip");
    QTest::addColumn<double>("incr");
    for (const ExtremeCase& c : extremeCases()) {
        for (const auto& [figure, codip] : {std::pair{"ellipse", 1}, std::pair{"hyperbola", 2}}) {
            for (double incr : {0.53, 1.11}) {
                QTest::addRow("%s, %s, Incr %.2f", c.name, figure, incr)
                    << c.q << c.m << c.p << c.alfa << c.beta << codip << incr;
            }
        }
    }
}

void ExtremeValuesTest::plotStaysFiniteInsideAndRecovers() {
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(double, alfa);
    QFETCH(double, beta);
    QFETCH(int, codip);
    QFETCH(double, incr);
    const plot::PlotCells cells{q, m, p, alfa, beta};

    // Every sample is drawn or accounted for, in bounded time, and every
    // drawing call is finite and inside the band the clip allows.
    plot::SurfacePlot plot;
    RecordingTarget recorded;
    SkipCounter skipped;
    std::int16_t colour = 0;
    QElapsedTimer timer;
    timer.start();
    plot.activate(cells, incr, codip, colour, recorded, &skipped);
    QVERIFY(timer.elapsed() < kPlotLimitMs);
    QCOMPARE(static_cast<int>(recorded.points.size()) + skipped.count, kSamples);
    QCOMPARE(colour, std::int16_t{1});
    for (const auto& dot : recorded.points) {
        QVERIFY2(finite(dot.x, dot.y), qPrintable(QStringLiteral("%1, %2").arg(dot.x).arg(dot.y)));
        QVERIFY(dot.x >= 0 && dot.x <= 2 * plot.CX && dot.y >= 0 && dot.y <= 2 * plot.CY);
    }
    for (const auto& line : recorded.lines) {
        QVERIFY(finite(line.x1, line.y1) && finite(line.x2, line.y2));
    }

    // The same plot into the window's pixels writes nowhere else.
    platform::ImageSurface surface(kBackground);
    sizeLikeAWindow(surface);
    std::int16_t surfaceColour = 0;
    plot.activate(cells, incr, codip, surfaceColour, surface);
    QCOMPARE(surface.image().size(), kClientArea);
    QCOMPARE(strayPixels(surface.image(), recorded), 0);

    // Afterwards the same plot object and surface draw a normal plot exactly
    // as fresh ones do.
    surface.clear();
    RecordingTarget after;
    colour = 0;
    surfaceColour = 0;
    plot.activate(kNormal, incr, 1, colour, after);
    plot.activate(kNormal, incr, 1, surfaceColour, surface);
    plot::SurfacePlot fresh;
    RecordingTarget reference;
    platform::ImageSurface referenceSurface(kBackground);
    sizeLikeAWindow(referenceSurface);
    std::int16_t referenceColour = 0;
    fresh.activate(kNormal, incr, 1, referenceColour, reference);
    referenceColour = 0;
    fresh.activate(kNormal, incr, 1, referenceColour, referenceSurface);
    QVERIFY(samePoints(after, reference));
    QVERIFY(surface.image() == referenceSurface.image());
}

QTEST_MAIN(ExtremeValuesTest)
#include "extreme_values_test.moc"
