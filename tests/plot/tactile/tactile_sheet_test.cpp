// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <cmath>
#include <numbers>
#include <set>

#include "activation_wait.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "platform/access/announcement.h"
#include "platform/widgets/controls.h"
#include "plot/window/form4.h"
#include "plot/window/picture_actions.h"
#include "plot/window/tactile_print.h"
#include "program_walk.h"
#include "recording_target.h"

// The sheet printed in relief, read back as a reader of the paper would:
// pdfinfo and pdftoppm at 300 dpi for the page and its pixels, liblouis for
// the braille found on it, pdftotext for the ink.
class TactileSheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printedSheetIsTrueToTheSurface_data();
    void printedSheetIsTrueToTheSurface();
    void labelsKeepClearOfTheCurves_data();
    void labelsKeepClearOfTheCurves();
    void oddValuesStayOnThePage_data();
    void oddValuesStayOnThePage();
    void hyperbolaTopOutsideThePlotKeepsItsBranches();
    void sheetIsDescribedInOneSentence();
    void menuEntryPrintsTheLastPlot();
};

namespace {

constexpr double kDpi = 300.0;
constexpr double kPixelsPerMm = kDpi / 25.4;
// Standard cell geometry, as a braille reader expects it.
constexpr double kDot = 1.5, kDotStep = 2.5, kCellStep = 6.2, kLineStep = 10.0;

QString tool(const QString& name) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) {
        qWarning("%s is not installed (the test command installs it)", qPrintable(name));
    }
    return path;
}

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

plot::RecordedPlot recorded(double q, double m, double p, bool ellipse) {
    return {{q, m, p, 45, 45}, 0.7, ellipse ? 1 : 2, 0, {1280, 900, 1.0}};
}

// How far along y the plot's top row of dots (t = 0, z = 1) reaches: the
// directions the plot itself drew there, each at its point of the surface.
double drawnTopReach(const plot::RecordedPlot& recordedPlot) {
    struct Skips final : plot::SampleObserver {
        std::set<std::pair<int, int>> atTop;
        void skipped(std::int16_t t, std::int16_t b1, std::int16_t b2, plot::SkipReason) override {
            if (t == 0) {
                atTop.insert({b1, b2});
            }
        }
    } skips;
    RecordingTarget target;
    plot::SurfacePlot surface;
    std::int16_t colour = 0;
    surface.activate(recordedPlot.cells, recordedPlot.Incr, recordedPlot.Codip, colour, target,
                     &skips);
    const double q = recordedPlot.cells.PQ, m = recordedPlot.cells.PM;
    const float degrees = 3.1415927f / 180.0f;
    double reach = 0.0;
    for (int b1 = 0; b1 <= 180; b1 += 5) {
        for (int b2 = 0; b2 <= 180; b2 += 5) {
            if (skips.atTop.count({b1, b2}) == 0) {
                const double c1 = std::cos(static_cast<double>(degrees * b1));
                const double c2 = std::cos(static_cast<double>(degrees * b2));
                const double radius =
                    std::sqrt(2 * q * q * m * m / (m * m * c1 * c1 - q * q * c2 * c2));
                reach = std::max(reach, std::abs(radius * c2));
            }
        }
    }
    return reach;
}

// The page's pixels, black (true) or white, and whatever else it holds.
struct Page {
    int width = 0, height = 0;
    std::vector<std::uint8_t> black;
    int otherPixels = 0;  // neither black nor white
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               black[static_cast<std::size_t>(y) * width + x];
    }
};

Page pageOf(const QImage& image) {
    Page page;
    page.width = image.width();
    page.height = image.height();
    page.black.resize(static_cast<std::size_t>(page.width) * page.height);
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < page.height; ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < page.width; ++x) {
            page.black[static_cast<std::size_t>(y) * page.width + x] = row[x] == 0;
            page.otherPixels += row[x] != 0 && row[x] != 255;
        }
    }
    return page;
}

// The pixels where a disc of `radius` pixels lies wholly on black: the middle
// of every stroke at least 2 * radius + 1 pixels wide, and nothing of thinner
// marks.
std::vector<QPoint> strokeCores(const Page& page, int radius) {
    // Black run lengths to the left and right of each pixel, row by row.
    std::vector<int> left(page.black.size()), right(page.black.size());
    for (int y = 0; y < page.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * page.width;
        for (int x = 0; x < page.width; ++x) {
            left[row + x] = page.black[row + x] ? (x > 0 ? left[row + x - 1] : 0) + 1 : 0;
        }
        for (int x = page.width - 1; x >= 0; --x) {
            right[row + x] =
                page.black[row + x] ? (x + 1 < page.width ? right[row + x + 1] : 0) + 1 : 0;
        }
    }
    std::vector<QPoint> cores;
    for (int y = radius; y < page.height - radius; ++y) {
        for (int x = radius; x < page.width - radius; ++x) {
            bool inside = true;
            for (int dy = -radius; dy <= radius && inside; ++dy) {
                const int reach =
                    static_cast<int>(std::floor(std::sqrt(double(radius * radius - dy * dy))));
                const std::size_t i = static_cast<std::size_t>(y + dy) * page.width + x;
                inside = left[i] > reach && right[i] > reach;
            }
            if (inside) {
                cores.emplace_back(x, y);
            }
        }
    }
    return cores;
}

QPointF toPixels(double xMm, double yMm) {
    return {xMm * kPixelsPerMm, yMm * kPixelsPerMm};
}

// The curves a frame must hold, from their formulas in the plane of the
// section, mapped through the frame's scale: (u, v) with v up.
std::vector<QPointF> formulaPoints(const plot::SheetFrame& frame, double q, double m, double p,
                                   bool ellipse, double reach) {
    std::vector<std::pair<double, double>> plane;
    constexpr int kSamples = 4000;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = -1.0 + 2.0 * i / kSamples;
        switch (frame.section) {
            case plot::Section::AtY0: {
                const double X = t * std::abs(q) * std::sqrt(2.0);
                plane.emplace_back(X, p * X * X / (2 * q * q));
                break;
            }
            case plot::Section::AtX0: {
                const double Y = t * std::abs(m) * std::sqrt(2.0);
                plane.emplace_back(Y, p * Y * Y / (2 * m * m));
                break;
            }
            case plot::Section::Top:
                if (ellipse) {
                    const double angle = std::numbers::pi * t;
                    plane.emplace_back(q * std::sqrt(2.0) * std::cos(angle),
                                       m * std::sqrt(2.0) * std::sin(angle));
                } else {
                    const double Y = t * reach;
                    const double X = q * std::sqrt(2 + (Y / m) * (Y / m));
                    plane.emplace_back(X, Y);
                    plane.emplace_back(-X, Y);
                }
                break;
        }
    }
    std::vector<QPointF> points;
    for (const auto& [u, v] : plane) {
        points.push_back(
            toPixels(frame.originX + u * frame.mmPerUnit, frame.originY - v * frame.mmPerUnit));
    }
    return points;
}

double nearest(const std::vector<QPointF>& points, QPointF to) {
    double best = 1e300;
    for (const QPointF& point : points) {
        best = std::min(best, std::hypot(point.x() - to.x(), point.y() - to.y()));
    }
    return best;
}

struct Blob {
    double x = 0.0, y = 0.0;  // centroid, pixels
    int area = 0;
    int width = 0, height = 0;
};

// The connected black marks whose pixels all lie in `box` (pixels).
std::vector<Blob> blobsIn(const Page& page, const QRect& box) {
    std::vector<Blob> blobs;
    std::vector<std::uint8_t> seen(page.black.size());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const std::size_t start = static_cast<std::size_t>(y) * page.width + x;
            if (!page.at(x, y) || seen[start]) {
                continue;
            }
            Blob blob;
            int minX = x, maxX = x, minY = y, maxY = y;
            bool escapes = false;
            std::vector<QPoint> stack{{x, y}};
            seen[start] = 1;
            while (!stack.empty()) {
                const QPoint at = stack.back();
                stack.pop_back();
                ++blob.area;
                blob.x += at.x();
                blob.y += at.y();
                minX = std::min(minX, at.x());
                maxX = std::max(maxX, at.x());
                minY = std::min(minY, at.y());
                maxY = std::max(maxY, at.y());
                escapes = escapes || !box.contains(at);
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    if (!page.at(next.x(), next.y())) {
                        continue;
                    }
                    const std::size_t i =
                        static_cast<std::size_t>(next.y()) * page.width + next.x();
                    if (!seen[i]) {
                        seen[i] = 1;
                        stack.push_back(next);
                    }
                }
            }
            if (!escapes) {
                blob.x = blob.x / blob.area + 0.5;  // pixel centres
                blob.y = blob.y / blob.area + 0.5;
                blob.width = maxX - minX + 1;
                blob.height = maxY - minY + 1;
                blobs.push_back(blob);
            }
        }
    }
    return blobs;
}

// The texts a sheet's braille must say: the title (over one or more lines),
// the captions and the axes' letters.
QStringList expectedLabels(const QString& title, bool ellipse, const QString& p) {
    QStringList labels{title, QStringLiteral("Sezione y = 0"), QStringLiteral("X"),
                       QStringLiteral("Z")};
    if (ellipse) {
        labels << QStringLiteral("Sezione x = 0") << QStringLiteral("Y") << QStringLiteral("Z");
    }
    labels << QStringLiteral("Sezione z = 1 (Z = %1)").arg(p) << QStringLiteral("X")
           << QStringLiteral("Y");
    return labels;
}

}  // namespace

void TactileSheetTest::initTestCase() {
    useProgramFontsAndItalian();
}

void TactileSheetTest::printedSheetIsTrueToTheSurface_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<QString>("title");
    QTest::newRow("ellipse q = m")
        << 20.0 << 20.0 << 30.0 << true << "Paraboloide ellittico, q 20, m 20, p 30";
    QTest::newRow("ellipse q != m")
        << 20.0 << 10.0 << 30.0 << true << "Paraboloide ellittico, q 20, m 10, p 30";
    QTest::newRow("hyperbola") << 20.0 << 10.0 << 30.0 << false
                               << "Paraboloide iperbolico, q 20, m 10, p 30";
    QTest::newRow("negative p, decimals")
        << 7.5 << 10.0 << -12.5 << true << "Paraboloide ellittico, q 7,5, m 10, p -12,5";
    QTest::newRow("hyperbola, negative p")
        << 10.0 << 20.0 << -30.0 << false << "Paraboloide iperbolico, q 10, m 20, p -30";
}

void TactileSheetTest::printedSheetIsTrueToTheSurface() {
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(bool, ellipse);
    QFETCH(QString, title);
    const QString pdftoppm = tool(QStringLiteral("pdftoppm"));
    const QString pdfinfo = tool(QStringLiteral("pdfinfo"));
    const QString pdftotext = tool(QStringLiteral("pdftotext"));
    QVERIFY(!pdftoppm.isEmpty() && !pdfinfo.isEmpty() && !pdftotext.isEmpty());

    // Printed as the menu entry prints, to a PDF file.
    QWidget window;
    plot::PlotRecord record;
    const plot::RecordedPlot last = recorded(q, m, p, ellipse);
    record.add(recorded(5, 5, 5, !ellipse));  // an older plot: not on the sheet
    record.add(last);
    plot::TactilePrint tactile(window, record);
    const std::optional<plot::TactileSheet> sheet = tactile.sheet();
    QVERIFY(sheet);
    QTemporaryDir scratch;
    const QString pdf = qEnvironmentVariableIsSet("TACTILE_SHEET_KEEP")
                            ? QDir(qEnvironmentVariable("TACTILE_SHEET_KEEP"))
                                  .filePath(QString::fromUtf8(QTest::currentDataTag()) + ".pdf")
                            : scratch.filePath(QStringLiteral("rilievo.pdf"));
    QPrinter& printer = tactile.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    plot::printSheet(printer, *sheet);

    const QString info = QString::fromUtf8(run(pdfinfo, {pdf}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")) && info.contains(QStringLiteral("595")),
             qPrintable(info));
    // Edges without antialiasing: every pixel is the ink's or the paper's.
    const QString base = scratch.filePath(QStringLiteral("page"));
    run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                   QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                   QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, base});
    const QImage image(base + QStringLiteral(".pgm"));
    QVERIFY(!image.isNull());
    QVERIFY2(std::abs(image.width() - 2480) <= 1 && std::abs(image.height() - 3508) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    const Page page = pageOf(image);
    QCOMPARE(page.otherPixels, 0);
    // And no colour: the same page in colour has no pixel off the grey line.
    run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-singlefile"), pdf,
                   base + QStringLiteral("-colour")});
    const QImage colour =
        QImage(base + QStringLiteral("-colour.ppm")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!colour.isNull());
    for (int y = 0; y < colour.height(); ++y) {
        for (int x = 0; x < colour.width(); ++x) {
            const QRgb pixel = colour.pixel(x, y);
            QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                     qPrintable(QStringLiteral("colour at %1, %2").arg(x).arg(y)));
        }
    }

    // Strokes of at least 1.5 mm (a disc of 10 pixels' radius fits inside:
    // 21 pixels, 1.8 mm): exactly the curves, each on its formula.
    const std::vector<QPoint> cores = strokeCores(page, 10);
    QVERIFY(!cores.empty());
    const double reach = ellipse ? 0.0 : drawnTopReach(last);
    QCOMPARE(sheet->frames.size(), std::size_t{ellipse ? 3u : 2u});
    std::vector<QPointF> allFormulas;
    const double tolerance = 0.5 * kPixelsPerMm;
    for (const plot::SheetFrame& frame : sheet->frames) {
        const std::vector<QPointF> formulas = formulaPoints(frame, q, m, p, ellipse, reach);
        allFormulas.insert(allFormulas.end(), formulas.begin(), formulas.end());
        // Every point of the formula has the stroke's middle under it.
        std::vector<QPointF> framedCores;
        const QRectF box(toPixels(frame.box.left, frame.box.top),
                         toPixels(frame.box.right, frame.box.bottom));
        for (const QPoint& core : cores) {
            if (box.contains(core)) {
                framedCores.emplace_back(core);
            }
        }
        QVERIFY(!framedCores.empty());
        for (std::size_t i = 0; i < formulas.size(); i += 20) {
            QVERIFY2(box.contains(formulas[i]), "the curve leaves its frame");
            const double off = nearest(framedCores, formulas[i]);
            QVERIFY2(off <= tolerance,
                     qPrintable(QStringLiteral("no curve within 0,5 mm of (%1, %2): %3 mm")
                                    .arg(formulas[i].x() / kPixelsPerMm)
                                    .arg(formulas[i].y() / kPixelsPerMm)
                                    .arg(off / kPixelsPerMm)));
        }
        // The figure fills its frame: no more room around it than the axes
        // and their names take.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const QPointF& point : formulas) {
            minX = std::min(minX, point.x());
            maxX = std::max(maxX, point.x());
            minY = std::min(minY, point.y());
            maxY = std::max(maxY, point.y());
        }
        const double roomX = (box.width() - (maxX - minX)) / kPixelsPerMm;
        const double roomY = (box.height() - (maxY - minY)) / kPixelsPerMm;
        QVERIFY2(roomX <= 40.0 && roomY <= 40.0,
                 qPrintable(QStringLiteral("%1 mm, %2 mm around").arg(roomX).arg(roomY)));

        if (frame.section == plot::Section::Top && ellipse && q == m) {
            // The top of q = m is a circle on paper.
            double cx = 0.0, cy = 0.0;
            for (const QPointF& core : framedCores) {
                cx += core.x();
                cy += core.y();
            }
            cx /= framedCores.size();
            cy /= framedCores.size();
            // The stroke's middle, direction by direction (away from the
            // axes, which cross the ring and widen it), the same distance
            // from the centre.
            constexpr int kBins = 36;
            std::array<double, kBins> sums{};
            std::array<int, kBins> counts{};
            for (const QPointF& core : framedCores) {
                const double angle = std::atan2(core.y() - cy, core.x() - cx);
                if (std::abs(std::remainder(angle, std::numbers::pi / 2)) < 0.15) {
                    continue;
                }
                const auto bin = static_cast<std::size_t>(
                    std::clamp(int((angle + std::numbers::pi) / (2 * std::numbers::pi) * kBins), 0,
                               kBins - 1));
                sums[bin] += std::hypot(core.x() - cx, core.y() - cy);
                ++counts[bin];
            }
            double smallest = 1e9, largest = 0.0;
            for (int bin = 0; bin < kBins; ++bin) {
                if (counts[bin] > 0) {
                    smallest = std::min(smallest, sums[bin] / counts[bin]);
                    largest = std::max(largest, sums[bin] / counts[bin]);
                }
            }
            const double mean = (smallest + largest) / 2;
            QVERIFY2((largest - smallest) / 2 <= 0.01 * mean,
                     qPrintable(QStringLiteral("radius %1 to %2 px").arg(smallest).arg(largest)));
            // Not smaller than a finger tells apart.
            QVERIFY(2 * smallest / kPixelsPerMm >= 12.0);
        }
    }
    // Nothing else on the sheet is as thick as a curve (but where an axis
    // runs along a curve, the two together are thicker).
    auto onAxis = [&](QPointF point) {
        for (const plot::SheetLine& line : sheet->lines) {
            if (line.style != plot::LineStyle::Axis) {
                continue;
            }
            const QPointF a = toPixels(line.points[0].x, line.points[0].y);
            const QPointF b = toPixels(line.points[1].x, line.points[1].y);
            const QPointF ab = b - a;
            const double t = std::clamp(
                QPointF::dotProduct(point - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
            const QPointF foot = a + t * ab;
            if (std::hypot(point.x() - foot.x(), point.y() - foot.y()) < 1.5 * kPixelsPerMm) {
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < cores.size(); i += 7) {
        if (onAxis(cores[i])) {
            continue;
        }
        QVERIFY2(nearest(allFormulas, cores[i]) <= tolerance,
                 qPrintable(QStringLiteral("a thick stroke off every curve at (%1, %2) mm")
                                .arg(cores[i].x() / kPixelsPerMm)
                                .arg(cores[i].y() / kPixelsPerMm)));
    }

    // Braille: round dots of 1.5 mm on the standard grid, reading back as
    // the ink beside them; the lines of one label 10 mm apart.
    plot::BrailleTranslator braille;
    QStringList read;
    const QString ink = QString::fromUtf8(run(pdftotext, {pdf, QStringLiteral("-")}));
    const plot::BrailleLine* previous = nullptr;
    for (const plot::BrailleLine& line : sheet->braille) {
        const QString text = QString::fromStdString(line.text);
        QVERIFY2(ink.contains(text), qPrintable(text + QStringLiteral(" is not in ink: ") + ink));
        const plot::SheetRect bounds = plot::brailleBounds(line);
        const QRect box = QRectF(toPixels(bounds.left - 1, bounds.top - 1),
                                 toPixels(bounds.right + 1, bounds.bottom + 1))
                              .toAlignedRect();
        std::vector<plot::BrailleCell> cells(line.cells.size(), 0);
        int dots = 0;
        for (const Blob& blob : blobsIn(page, box)) {
            ++dots;
            const double diameter = 2 * std::sqrt(blob.area / std::numbers::pi) / kPixelsPerMm;
            // (Within a pixel and a half at 300 dpi: 0.13 mm.)
            QVERIFY2(std::abs(diameter - kDot) <= 0.15,
                     qPrintable(QStringLiteral("%1: a dot of %2 mm").arg(text).arg(diameter)));
            QVERIFY(std::abs(blob.width / kPixelsPerMm - kDot) <= 0.15);
            QVERIFY(std::abs(blob.height / kPixelsPerMm - kDot) <= 0.15);
            // Its place on the grid from the first cell's dot 1.
            const double dx = blob.x / kPixelsPerMm - line.origin.x;
            const double dy = blob.y / kPixelsPerMm - line.origin.y;
            const long cell = std::lround(std::floor((dx + kDotStep) / kCellStep));
            const double inCell = dx - cell * kCellStep;
            const long column = std::lround(inCell / kDotStep);
            const long row = std::lround(dy / kDotStep);
            QVERIFY2(cell >= 0 && cell < static_cast<long>(cells.size()) && column >= 0 &&
                         column <= 1 && row >= 0 && row <= 2,
                     qPrintable(text));
            QVERIFY2(std::abs(inCell - column * kDotStep) <= 0.15 &&
                         std::abs(dy - row * kDotStep) <= 0.15,
                     qPrintable(QStringLiteral("%1: a dot off the grid by %2, %3 mm")
                                    .arg(text)
                                    .arg(inCell - column * kDotStep)
                                    .arg(dy - row * kDotStep)));
            cells[static_cast<std::size_t>(cell)] |=
                static_cast<plot::BrailleCell>(1 << (column * 3 + row));
        }
        QVERIFY2(dots > 0, qPrintable(text));
        const std::optional<std::string> back = braille.backTranslate(cells);
        QVERIFY(back);
        // The table writes round brackets with the cells of Italian
        // quotation marks, and reads those cells back as quotation marks.
        QString heard = QString::fromStdString(*back);
        heard.replace(QStringLiteral("``"), QStringLiteral("(")).replace(u'"', u')');
        QCOMPARE(heard, text);
        if (previous != nullptr && std::abs(line.origin.x - previous->origin.x) < 1e-9 &&
            line.origin.y - previous->origin.y < 15.0) {
            QCOMPARE(line.origin.y - previous->origin.y, kLineStep);  // the same label
            read.back() += u' ' + heard;
        } else {
            read << heard;
        }
        previous = &line;
    }
    QCOMPARE(read, expectedLabels(title, ellipse, QString::number(p).replace(u'.', u',')));
    // The title too long for a line breaks after the figure's name.
    QCOMPARE(QString::fromStdString(sheet->braille[0].text), title.section(u',', 0, 0) + u',');
}

void TactileSheetTest::labelsKeepClearOfTheCurves_data() {
    printedSheetIsTrueToTheSurface_data();
}

void TactileSheetTest::labelsKeepClearOfTheCurves() {
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(bool, ellipse);
    const plot::RecordedPlot last = recorded(q, m, p, ellipse);
    const plot::TactileSheet sheet =
        plot::buildSheet(plot::sheetFactsOf(last), plot::BrailleTranslator());
    // 6 mm from every braille line's dots to every curve's edge, and to the
    // frame's dashes.
    for (const plot::BrailleLine& line : sheet.braille) {
        const plot::SheetRect bounds = plot::brailleBounds(line);
        for (const plot::SheetLine& curve : sheet.lines) {
            if (curve.style == plot::LineStyle::Axis) {
                continue;  // an axis's own name sits at its end
            }
            for (const plot::SheetPoint& point : curve.points) {
                const double dx = std::max({bounds.left - point.x, 0.0, point.x - bounds.right});
                const double dy = std::max({bounds.top - point.y, 0.0, point.y - bounds.bottom});
                const double gap = std::hypot(dx, dy) - curve.width / 2;
                if (curve.style == plot::LineStyle::Frame) {
                    continue;  // sides of the box: checked below
                }
                QVERIFY2(gap >= 6.0 - 1e-9, qPrintable(QStringLiteral("%1: %2 mm from a curve")
                                                           .arg(QString::fromStdString(line.text))
                                                           .arg(gap)));
            }
        }
    }
    // Every frame inside the page, each curve inside its frame with 6 mm to
    // spare, and the frames 6 mm apart.
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        const plot::SheetRect& box = sheet.frames[i].box;
        QVERIFY(box.left >= 0 && box.right <= plot::sheet::kPageWidth && box.top >= 0 &&
                box.bottom <= plot::sheet::kPageHeight);
        for (std::size_t j = 0; j < i; ++j) {
            const plot::SheetRect& other = sheet.frames[j].box;
            QVERIFY(std::max({box.left - other.right, other.left - box.right,
                              box.top - other.bottom, other.top - box.bottom}) >= 6.0);
        }
    }
    // Curves and axes 6 mm inside their frame's dashes.
    for (const plot::SheetLine& line : sheet.lines) {
        if (line.style == plot::LineStyle::Frame) {
            continue;
        }
        for (const plot::SheetPoint& point : line.points) {
            bool framed = false;
            for (const plot::SheetFrame& frame : sheet.frames) {
                const plot::SheetRect& box = frame.box;
                const double inside = std::min({point.x - box.left, box.right - point.x,
                                                point.y - box.top, box.bottom - point.y});
                framed = framed || inside - line.width / 2 >= 6.0 - 1e-9;
            }
            QVERIFY2(framed, qPrintable(QStringLiteral("(%1, %2)").arg(point.x).arg(point.y)));
        }
    }
    int styles = 0;
    for (const plot::LineStyle style :
         {plot::LineStyle::Curve, plot::LineStyle::Axis, plot::LineStyle::Frame}) {
        for (const plot::SheetLine& line : sheet.lines) {
            if (line.style == style) {
                ++styles;
                if (style == plot::LineStyle::Curve) {
                    QVERIFY(line.width >= 1.5 && line.width <= 2.0);
                } else {
                    QVERIFY(line.width <= 0.5);
                }
                break;
            }
        }
    }
    QVERIFY(styles <= 3);
}

void TactileSheetTest::oddValuesStayOnThePage_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<bool>("ellipse");
    QTest::newRow("q = m = 0") << 0.0 << 0.0 << 30.0 << true;
    QTest::newRow("p = 0") << 20.0 << 10.0 << 0.0 << true;
    QTest::newRow("all zero, hyperbola") << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("huge") << 1e300 << 1e300 << -1e300 << true;
    QTest::newRow("huge hyperbola") << 1e300 << 2e300 << 1e300 << false;
    QTest::newRow("tiny and large") << 1e-12 << 1e12 << 3.0 << true;
    QTest::newRow("long numbers") << 1.23456789012345 << 0.000123456789012345 << -98765.4321
                                  << false;
}

void TactileSheetTest::oddValuesStayOnThePage() {
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(bool, ellipse);
    const plot::TactileSheet sheet =
        plot::buildSheet(plot::sheetFactsOf(recorded(q, m, p, ellipse)), plot::BrailleTranslator());
    QVERIFY(!sheet.braille.empty());
    for (const plot::SheetLine& line : sheet.lines) {
        for (const plot::SheetPoint& point : line.points) {
            QVERIFY2(std::isfinite(point.x) && std::isfinite(point.y) && point.x >= 0 &&
                         point.x <= plot::sheet::kPageWidth && point.y >= 0 &&
                         point.y <= plot::sheet::kPageHeight,
                     qPrintable(QStringLiteral("(%1, %2)").arg(point.x).arg(point.y)));
        }
    }
    for (const plot::BrailleLine& line : sheet.braille) {
        const plot::SheetRect bounds = plot::brailleBounds(line);
        QVERIFY2(bounds.left >= 0 && bounds.right <= plot::sheet::kPageWidth &&
                     bounds.bottom <= plot::sheet::kPageHeight,
                 line.text.c_str());
    }
}

void TactileSheetTest::hyperbolaTopOutsideThePlotKeepsItsBranches() {
    // p = 1000: every dot of the top falls above the window.
    const plot::RecordedPlot high = recorded(20, 10, 1000, false);
    QCOMPARE(drawnTopReach(high), 0.0);
    const plot::TactileSheet sheet =
        plot::buildSheet(plot::sheetFactsOf(high), plot::BrailleTranslator());
    const plot::SheetFrame& top = sheet.frames.back();
    QVERIFY(top.section == plot::Section::Top);
    // Two branches, each reaching as far along y as the ellipse of the same
    // q and m: |Y| up to m sqrt 2.
    int branches = 0;
    for (const plot::SheetLine& line : sheet.lines) {
        if (line.style != plot::LineStyle::Curve || line.points.front().y < top.box.top) {
            continue;
        }
        ++branches;
        double highest = 0.0;
        for (const plot::SheetPoint& point : line.points) {
            highest = std::max(highest, (top.originY - point.y) / top.mmPerUnit);
        }
        QCOMPARE(highest, 10 * std::sqrt(2.0));
    }
    QCOMPARE(branches, 2);
}

void TactileSheetTest::sheetIsDescribedInOneSentence() {
    plot::SheetFacts facts{true, 20, 10, 30, "20", "10", "30", 0};
    QCOMPARE(QString::fromStdString(plot::sheetDescription(facts)),
             QStringLiteral("Foglio in rilievo del paraboloide ellittico, q 20, m 10, p 30: le "
                            "sezioni y = 0 e x = 0, due parabole rivolte verso l'alto, e la "
                            "sezione z = 1 (Z = 30), un'ellisse, ciascuna nel suo riquadro con "
                            "i due assi, e le scritte in braille."));
    facts = {false, 2.5, 10, -1.5, "2,5", "10", "-1,5", 0};
    QCOMPARE(QString::fromStdString(plot::sheetDescription(facts)),
             QStringLiteral("Foglio in rilievo del paraboloide iperbolico, q 2,5, m 10, p -1,5: "
                            "la sezione y = 0, una parabola rivolta verso il basso, e la sezione "
                            "z = 1 (Z = -1,5), i due rami di un'iperbole, ciascuna nel suo "
                            "riquadro con i due assi, e le scritte in braille."));
    facts = {true, 7, -7, 1, "7", "-7", "1", 0};
    QVERIFY(plot::sheetDescription(facts).find("una circonferenza") != std::string::npos);
}

void TactileSheetTest::menuEntryPrintsTheLastPlot() {
    app::WindowFlow flow;
    parameters::Form3* form3 = walkToParameters(flow, 12);
    QVERIFY(form3);
    MessageBoxWatcher boxes;
    form3->Text1->setText(QStringLiteral("20"));
    form3->Text2->setText(QStringLiteral("10"));
    form3->Text3->setText(QStringLiteral("30"));
    form3->Option1->click();
    form3->Command2->click();
    plot::Form4* form4 = flow.form4();
    QVERIFY(form4 && waitForActivation(form4));
    plot::PictureActions& actions = form4->pictureActions();
    QCOMPARE(actions.menu()->actions().size(), 4);
    QCOMPARE(actions.menu()->actions().at(3), actions.tactileAction);

    // The entry opens the print dialog in Italian on A4 portrait.
    QString dialogTitle;
    QPageLayout layout;
    QTimer answer;
    answer.setInterval(5);
    connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(top); dialog && dialog->isVisible()) {
                dialogTitle = dialog->windowTitle();
                layout = dialog->printer()->pageLayout();
                dialog->reject();
                answer.stop();
            }
        }
    });
    answer.start();
    QTRY_VERIFY(form4->isActiveWindow());
    QTest::keyClick(form4, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(dialogTitle, QStringLiteral("Stampa in rilievo"));
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(boxes.texts(), QStringList());

    // On an empty window there is nothing to print, and it says so.
    form4->Command2->click();  // "Cancella e riprendi"
    QVERIFY(waitForActivation(form3));
    actions.printTactile();
    QTRY_COMPARE(boxes.texts().size(), 1);
    QCOMPARE(boxes.texts().constFirst(),
             QStringLiteral("Non c'è nessun grafico da stampare in rilievo: la finestra del "
                            "grafico è vuota."));
}

QTEST_MAIN(TactileSheetTest)
#include "tactile_sheet_test.moc"
