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
    void sheetReadsByTouch_data();
    void sheetReadsByTouch();
    void oddValuesStayOnThePage_data();
    void oddValuesStayOnThePage();
    void sheetDoesNotDependOnTheView();
    void largerPaperKeepsTheSheetsSize();
    void sheetIsDescribedInOneSentence_data();
    void sheetIsDescribedInOneSentence();
    void menuEntryPrintsTheLastPlot();
};

namespace {

constexpr double kDpi = 300.0;
// About 11.81 pixels to a millimetre, so a 1.5 mm dot is some 17.7 pixels across. The conversions
// hold for pages rendered at 300 dpi; the resolution is written again as text in the pdftoppm
// arguments, and the two must change together.
constexpr double kPixelsPerMm = kDpi / 25.4;
// Standard cell geometry, as a braille reader expects it.
constexpr double kDot = 1.5, kDotStep = 2.5, kCellStep = 6.2, kLineStep = 10.0;

// A missing tool gives an empty path and a warning, not a failure. The caller either checks the
// path or hands it to run(), which cannot start an empty program and returns nothing.
QString tool(const QString& name) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) {
        qWarning("%s is not installed (the test command installs it)", qPrintable(name));
    }
    return path;
}

// A program that does not start, takes longer than 120 seconds or exits with an error gives the
// same empty result, with its error output in the log. Callers that need to tell failure apart do
// it by what they look for next, such as an image that loads.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// Builds the record of a plot as the window would have kept it. The kind of surface is stored as 1
// for the ellipse and 2 for the hyperbola. The angles default to 45, and the test that turns the
// view is the one that passes others.
plot::RecordedPlot recorded(double q, double m, double p, bool ellipse, double alfa = 45,
                            double beta = 45) {
    return {{q, m, p, alfa, beta}, 0.7, ellipse ? 1 : 2, 0, {1280, 900, 1.0}};
}

// The page's pixels, black (true) or white, and whatever else it holds.
struct Page {
    int width = 0, height = 0;
    // One entry per pixel, row after row: the pixel (x, y) is at y * width + x. strokeCores and
    // blobsIn index it in the same way, so the layout cannot change in one place alone.
    std::vector<std::uint8_t> black;
    int otherPixels = 0;  // neither black nor white
    // A place off the page counts as white, so the flood fill in blobsIn can ask for neighbours
    // past the edge without a bounds check of its own.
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
        // Rows are fetched one by one because QImage pads them to a multiple of four bytes: a row
        // 2481 pixels wide takes 2484 bytes, and reading the image as one unbroken block would
        // shift the page a little more on every line.
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < page.width; ++x) {
            page.black[static_cast<std::size_t>(y) * page.width + x] = row[x] == 0;
            // Counts greys. A page rendered without antialiasing should leave this at 0; anything
            // else means ink that is not pure black, or edges that were smoothed.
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
            // The run counts the pixel itself: three black pixels in a row get 1, 2, 3 from the
            // left and 3, 2, 1 from the right, and a white one gets 0.
            left[row + x] = page.black[row + x] ? (x > 0 ? left[row + x - 1] : 0) + 1 : 0;
        }
        for (int x = page.width - 1; x >= 0; --x) {
            right[row + x] =
                page.black[row + x] ? (x + 1 < page.width ? right[row + x + 1] : 0) + 1 : 0;
        }
    }
    std::vector<QPoint> cores;
    // Starting `radius` pixels in from the borders keeps y + dy and the whole disc on the page, so
    // the index below cannot run out of the vectors.
    for (int y = radius; y < page.height - radius; ++y) {
        for (int x = radius; x < page.width - radius; ++x) {
            bool inside = true;
            for (int dy = -radius; dy <= radius && inside; ++dy) {
                // Half the disc's width on the row dy away from its middle. For a radius of 10 it
                // is 10 at dy = 0, 8 at dy = 6 and 0 at dy = 10.
                const int reach =
                    static_cast<int>(std::floor(std::sqrt(double(radius * radius - dy * dy))));
                const std::size_t i = static_cast<std::size_t>(y + dy) * page.width + x;
                // Strictly greater, since the runs include the pixel itself: a reach of 8 needs 9
                // black pixels on either side, counting the middle twice. Thanks to the run
                // lengths a disc of radius 10 costs at most 21 row lookups instead of a look at
                // each of its pixels.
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
        // t runs from -1 to 1 with both ends included, which gives 4001 samples. q and m must not
        // be zero here, as the formulas divide by them.
        const double t = -1.0 + 2.0 * i / kSamples;
        switch (frame.section) {
            case plot::Section::AtY0: {
                // The parabola is followed out to |X| = |q| sqrt 2, where its height is exactly p.
                // With q = 20 and p = 30, X ends at 28.28 and p * X * X / (2 * q * q) = 30 * 800 /
                // 800 = 30.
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
                    // From -pi to pi, once round the ellipse, with the first and last sample on
                    // the same point. These points satisfy (x/q)² + (y/m)² = 2, which is the
                    // surface at z = 1.
                    const double angle = std::numbers::pi * t;
                    plane.emplace_back(q * std::sqrt(2.0) * std::cos(angle),
                                       m * std::sqrt(2.0) * std::sin(angle));
                } else {
                    const double Y = t * reach;
                    // Solves (x/q)² - (y/m)² = 2 for x, so one Y gives a point on both branches.
                    // At Y = 0 it is the vertex, q sqrt 2. The two branches are stored
                    // alternately, so the result is a cloud of points to measure distances to, not
                    // a line to join up.
                    const double X = q * std::sqrt(2 + (Y / m) * (Y / m));
                    plane.emplace_back(X, Y);
                    plane.emplace_back(-X, Y);
                }
                break;
        }
    }
    std::vector<QPointF> points;
    for (const auto& [u, v] : plane) {
        // Paper coordinates grow downwards and the section's v grows upwards, hence the minus on v
        // alone. The frame's origin and scale are in millimetres; toPixels comes last.
        points.push_back(
            toPixels(frame.originX + u * frame.mmPerUnit, frame.originY - v * frame.mmPerUnit));
    }
    return points;
}

double nearest(const std::vector<QPointF>& points, QPointF to) {
    // With no points at all the answer stays 1e300, so an empty list fails a tolerance check
    // instead of passing it.
    double best = 1e300;
    for (const QPointF& point : points) {
        best = std::min(best, std::hypot(point.x() - to.x(), point.y() - to.y()));
    }
    return best;
}

struct Blob {
    // While the mark is being filled these hold sums of pixel coordinates; they become the
    // centroid when blobsIn divides them by the area.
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
            // The order of the two tests matters: at() is false for a place off the page, and then
            // seen[start], whose index would be meaningless there, is not read.
            if (!page.at(x, y) || seen[start]) {
                continue;
            }
            Blob blob;
            int minX = x, maxX = x, minY = y, maxY = y;
            // Set when the mark has a pixel outside the box, as with a line that passes through
            // it. The filling still goes on to the mark's end, so that its other pixels inside the
            // box are marked as seen and do not start a second, false blob.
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
                // Four neighbours, not eight: two marks that touch only at a corner are counted as
                // two.
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    if (!page.at(next.x(), next.y())) {
                        continue;
                    }
                    const std::size_t i =
                        static_cast<std::size_t>(next.y()) * page.width + next.x();
                    if (!seen[i]) {
                        // Marked when pushed, not when popped. A pixel reached from two sides
                        // would otherwise be on the stack twice and be counted twice in the area
                        // and the sums.
                        seen[i] = 1;
                        stack.push_back(next);
                    }
                }
            }
            if (!escapes) {
                // Pixel numbers name left and top edges. Pixels 10, 11 and 12 average 11, but they
                // cover 10.0 to 13.0, whose middle is 11.5. Without the half pixel the dots would
                // all seem 0.04 mm off the grid.
                blob.x = blob.x / blob.area + 0.5;  // pixel centres
                blob.y = blob.y / blob.area + 0.5;
                // Both ends belong to the mark: pixels 10 to 12 are 3 wide, not 2.
                blob.width = maxX - minX + 1;
                blob.height = maxY - minY + 1;
                blobs.push_back(blob);
            }
        }
    }
    return blobs;
}

// What liblouis reads back for cells the table shares between two signs:
// round brackets come back as Italian quotation marks, the slash as a full
// stop, plus as an exclamation mark, "ss" as a section sign and "à" as a
// square bracket. None of the second signs is ever written on the sheet.
QString heardAsWritten(QString heard) {
    // Works on its own copy of the text. None of the replacements produces a sign that a later one
    // looks for, so their order is free. For instance ``x.q" comes out as (x/q). A sign that the
    // sheet starts to use and that is replaced here, such as a full stop, would be turned into the
    // wrong one.
    return heard.replace(QStringLiteral("``"), QStringLiteral("("))
        .replace(u'"', u')')
        .replace(u'.', u'/')
        .replace(u'!', u'+')
        .replace(QStringLiteral("§"), QStringLiteral("ss"))
        .replace(u'[', QStringLiteral("à"));
}

// Prints the sheet of `plot` as the menu entry does, to a PDF file in `dir`
// (or where TACTILE_SHEET_KEEP says, to look at).
QString printedPdf(const plot::RecordedPlot& last, const QTemporaryDir& dir,
                   std::optional<plot::TactileSheet>& sheet,
                   const QPageSize& paper = QPageSize(QPageSize::A4)) {
    QWidget window;
    plot::PlotRecord record;
    record.add(last);
    plot::TactilePrint tactile(window, record);
    // Handed back through the caller's optional, because the tests need the geometry in
    // millimetres beside the printed page, after the window and the printer of this function are
    // gone.
    sheet = tactile.sheet();
    const QString pdf = qEnvironmentVariableIsSet("TACTILE_SHEET_KEEP")
                            ? QDir(qEnvironmentVariable("TACTILE_SHEET_KEEP"))
                                  .filePath(QString::fromUtf8(QTest::currentDataTag()) + ".pdf")
                            : dir.filePath(QStringLiteral("rilievo.pdf"));
    QPrinter& printer = tactile.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The paper is set before printSheet starts to paint; the default is A4, and the test for
    // larger paper passes A3.
    printer.setPageSize(paper);
    // Without a sheet no file is written, yet the path is returned all the same. The caller has to
    // check `sheet` before it opens the PDF.
    if (sheet) {
        plot::printSheet(printer, *sheet);
    }
    return pdf;
}

// The ink words of a PDF page and their boxes, in millimetres.
std::vector<std::pair<QString, plot::SheetRect>> inkWords(const QString& pdf) {
    const QString text = QString::fromUtf8(run(
        tool(QStringLiteral("pdftotext")), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // pdftotext gives the boxes in points, 72 to the inch, from the top left corner as the sheet
    // does. A4's width of 595 points becomes 209.9 mm, so the boxes compare directly with the
    // braille's.
    constexpr double kMmPerPoint = 25.4 / 72;
    std::vector<std::pair<QString, plot::SheetRect>> words;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        words.push_back(
            {m.captured(5),
             {m.captured(1).toDouble() * kMmPerPoint, m.captured(2).toDouble() * kMmPerPoint,
              m.captured(3).toDouble() * kMmPerPoint, m.captured(4).toDouble() * kMmPerPoint}});
    }
    return words;
}

double rectGap(const plot::SheetRect& a, const plot::SheetRect& b) {
    // In each direction just one of the two differences can be positive, and neither is when the
    // rectangles overlap there, which gives 0. Rectangles 3 mm apart sideways and 4 mm apart in
    // height are 5 mm apart, corner to corner.
    const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::hypot(dx, dy);
}

double pointToSegment(plot::SheetPoint p, plot::SheetPoint a, plot::SheetPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // How far along the segment the nearest point lies, held between its ends. From (0, 0) to (10,
    // 0), the point (3, 4) gives t = 0.3 and a distance of 4, while (13, 4) gives 1.3, held to 1,
    // and a distance of 5. A segment of no length counts as its first point.
    const double t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// A line's points, every 0.25 mm along it.
std::vector<plot::SheetPoint> pointsAlong(const plot::SheetLine& line) {
    std::vector<plot::SheetPoint> points;
    const std::size_t n = line.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const plot::SheetPoint a = line.points[i];
        // A segment adds its start but not its end, so a corner shared by two of them appears
        // once. That leaves out the last point of an open line, which is added here; on a closed
        // line the last segment runs back to the first point.
        if (i + 1 == n && !line.closed) {
            points.push_back(a);
            break;
        }
        const plot::SheetPoint b = line.points[(i + 1) % n];
        // The count is rounded down and is at least 1: 1.1 mm is cut into 4 steps of 0.275 mm, and
        // two equal points still give one. Neighbouring samples are therefore less than 0.5 mm
        // apart.
        const int steps = std::max(1, int(std::hypot(b.x - a.x, b.y - a.y) / 0.25));
        for (int k = 0; k < steps; ++k) {
            points.push_back({a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps});
        }
    }
    return points;
}

// Measured to the middle of the stroke; callers take off the widths themselves. A closed line also
// has the segment from its last point to its first. A line of fewer than two points answers 1e300.
double centreDistance(const plot::SheetLine& line, plot::SheetPoint p) {
    double best = 1e300;
    const std::size_t n = line.points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        best = std::min(best, pointToSegment(p, line.points[i], line.points[i + 1]));
    }
    if (line.closed && n > 2) {
        best = std::min(best, pointToSegment(p, line.points[n - 1], line.points[0]));
    }
    return best;
}

// How close two distinct lines come, edge to edge, away from where they
// meet or cross (6 mm round each point where their middles touch).
double separation(const plot::SheetLine& a, const plot::SheetLine& b) {
    const double widths = (a.width + b.width) / 2;
    const std::vector<plot::SheetPoint> along = pointsAlong(a);
    std::vector<plot::SheetPoint> meetings;
    for (const plot::SheetPoint& point : along) {
        // The samples hardly hit a crossing exactly. When they are 0.25 mm apart one lies within
        // about 0.125 mm of it, which 0.2 mm still catches.
        if (centreDistance(b, point) <= 0.2) {
            meetings.push_back(point);
        }
    }
    double closest = 1e300;
    for (const plot::SheetPoint& point : along) {
        const bool nearMeeting = std::any_of(meetings.begin(), meetings.end(), [&](auto m) {
            return std::hypot(m.x - point.x, m.y - point.y) <= 6.0;
        });
        // When all of `a` lies near meetings, nothing is measured and the result stays 1e300, so
        // such a pair does not count as close.
        if (!nearMeeting) {
            closest = std::min(closest, centreDistance(b, point) - widths);
        }
    }
    return closest;
}

plot::SheetRect lineBox(const plot::SheetLine& line) {
    // Starts inside out, so that the first point sets all four sides. The box holds the middle of
    // the line and leaves its width out.
    plot::SheetRect box{1e300, 1e300, -1e300, -1e300};
    for (const plot::SheetPoint& p : line.points) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    return box;
}

// The braille line's text as liblouis reads its cells.
QString readBack(const plot::BrailleLine& line) {
    // Cells that cannot be read back give an empty text, which equals no caption or axis name and
    // which numberIn does not take for a number.
    const std::optional<std::string> back = plot::BrailleTranslator().backTranslate(line.cells);
    return back ? heardAsWritten(QString::fromStdString(*back)) : QString();
}

// The curves inside each frame, the box they fill.
std::vector<plot::SheetRect> figureBoxes(const plot::TactileSheet& sheet) {
    std::vector<plot::SheetRect> boxes;
    for (const plot::SheetFrame& frame : sheet.frames) {
        // The boxes come in the order of the sheet's frames, so boxes[i] belongs to frames[i]. A
        // frame without a curve keeps this inside-out box, whose negative width and height fail
        // the size checks made with it.
        plot::SheetRect figure{1e300, 1e300, -1e300, -1e300};
        for (const plot::SheetLine& line : sheet.lines) {
            for (const plot::SheetPoint& point : line.points) {
                if (line.style == plot::LineStyle::Curve && point.x > frame.box.left &&
                    point.x < frame.box.right && point.y > frame.box.top &&
                    point.y < frame.box.bottom) {
                    figure = {std::min(figure.left, point.x), std::min(figure.top, point.y),
                              std::max(figure.right, point.x), std::max(figure.bottom, point.y)};
                }
            }
        }
        boxes.push_back(figure);
    }
    return boxes;
}

// The key over the frames, as liblouis reads it.
QString keyOf(const plot::TactileSheet& sheet) {
    QStringList key;
    double framesTop = 1e300;
    for (const plot::SheetFrame& frame : sheet.frames) {
        framesTop = std::min(framesTop, frame.box.top);
    }
    for (const plot::BrailleLine& line : sheet.braille) {
        // The key is recognised by its place, above the highest frame. Its lines are joined with
        // spaces, so that a phrase broken over two braille lines can still be found by one
        // pattern.
        if (line.origin.y < framesTop) {
            key << readBack(line);
        }
    }
    return key.join(u' ');
}

// No figure shrunk to a token: its longer side at least a fingertip's
// breadth, so that a finger follows its shape rather than finding a bump.
// A parabola cut short to keep its arms apart, which the key says, is as
// small as that takes.
constexpr double kSmallestFigure = 10.0;
// A failed QVERIFY2 returns from this function alone and the calling test would run on. Callers
// therefore ask QTest::currentTestFailed() right afterwards.
void verifyNoFigureTooSmall(const plot::TactileSheet& sheet, const QString& key) {
    const std::vector<plot::SheetRect> boxes = figureBoxes(sheet);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const plot::Section section = sheet.frames[i].section;
        const QString caption = section == plot::Section::AtY0   ? QStringLiteral("y = 0")
                                : section == plot::Section::AtX0 ? QStringLiteral("x = 0")
                                                                 : QStringLiteral("z = 1");
        const double w = boxes[i].right - boxes[i].left, h = boxes[i].bottom - boxes[i].top;
        qInfo("%s: figure %.1f x %.1f mm", qPrintable(caption), w, h);
        // The key's words "y = 0 fino a z", or the same with another caption, mark a parabola that
        // was cut; its frame is let off the minimum size.
        if (key.contains(caption + QStringLiteral(" fino a z"))) {
            continue;
        }
        QVERIFY2(
            std::max(w, h) >= kSmallestFigure,
            qPrintable(
                QStringLiteral("the figure of %1 only %2 x %3 mm").arg(caption).arg(w).arg(h)));
    }
}

// The sheet as a finger reads it, in millimetres, edge to edge.
struct TouchFigures {
    // Distances start at 1e300 and are lowered by what is found. One for which the sheet has no
    // pair keeps that value and meets its minimum, like `opening` on a sheet without a parabola
    // that has height.
    double lines = 1e300;    // between distinct lines, away from where they meet
    double opening = 1e300;  // between a parabola's arms at its top
    double brailleToLine = 1e300;
    double brailleToInk = 1e300;
    double oneRow = 1e300;  // nearest dots of two labels on one row
    double ticks = 1e300;   // between neighbouring ticks
    QString closestLines;
};

// A stroke with both ends at one x is a vertical one, which marks a place along the horizontal
// axis. `vertical` says which kind the caller is asking for.
bool sameDirection(const plot::SheetLine& tick, bool vertical) {
    return (std::abs(tick.points.front().x - tick.points.back().x) < 1e-9) == vertical;
}

TouchFigures touchFigures(const plot::TactileSheet& sheet,
                          const std::vector<std::pair<QString, plot::SheetRect>>& ink) {
    TouchFigures f;
    const auto& lines = sheet.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const plot::SheetRect a = lineBox(lines[i]);
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const plot::SheetRect b = lineBox(lines[j]);
            // Boxes more than 8 mm apart are left out to spare the slow comparison. That cannot
            // hide a gap under 3 mm as long as the two half widths together stay under 5 mm. A
            // curve with another kind of line is measured from the curve; two curves pass both
            // tests and are measured from either side, which matters because separation() samples
            // its first line and not its second.
            if (i == j || rectGap(a, b) > 8.0 ||
                (lines[i].style != plot::LineStyle::Curve &&
                 lines[j].style == plot::LineStyle::Curve)) {
                continue;  // each pair once from its curve, when it has one
            }
            if (lines[i].style != plot::LineStyle::Curve && j < i) {
                continue;
            }
            const double apart = separation(lines[i], lines[j]);
            if (apart < f.lines) {
                f.lines = apart;
                f.closestLines = QStringLiteral("styles %1 and %2 near (%3, %4) mm")
                                     .arg(int(lines[i].style))
                                     .arg(int(lines[j].style))
                                     .arg(a.left)
                                     .arg(a.top);
            }
        }
        const auto& ends = lines[i].points;
        // Picks out the parabolas by shape: open curves whose ends are at one height and whose
        // middle point is at another. The ellipse is closed, the ends of a hyperbola's branch lie
        // one above the other, and a parabola flattened by p = 0 has its middle level with its
        // ends.
        if (lines[i].style == plot::LineStyle::Curve && !lines[i].closed &&
            std::abs(ends.front().y - ends.back().y) < 1e-6 && ends.size() > 2 &&
            std::abs(ends[ends.size() / 2].y - ends.front().y) > 1e-6) {
            // The ends are the middles of two strokes, so half a width goes on either side: ends 5
            // mm apart drawn 2 mm wide leave an opening of 3 mm.
            f.opening =
                std::min(f.opening, std::abs(ends.back().x - ends.front().x) - lines[i].width);
        }
    }
    for (const plot::BrailleLine& label : sheet.braille) {
        const plot::SheetRect box = plot::brailleBounds(label);
        for (const plot::SheetLine& line : lines) {
            for (const plot::SheetPoint& point : pointsAlong(line)) {
                // The point is passed as a rectangle of no size, which makes rectGap the distance
                // from a point to a box. Half the line's width then moves the measure from its
                // middle to its edge.
                f.brailleToLine =
                    std::min(f.brailleToLine,
                             rectGap(box, {point.x, point.y, point.x, point.y}) - line.width / 2);
            }
        }
        for (const auto& [word, wordBox] : ink) {
            f.brailleToInk = std::min(f.brailleToInk, rectGap(box, wordBox));
        }
        for (const plot::BrailleLine& other : sheet.braille) {
            const plot::SheetRect otherBox = plot::brailleBounds(other);
            // Two labels share a row when their heights overlap at all. The gap between their
            // boxes plus one dot diameter is the distance between dot centres when the boxes end
            // at the dots' edges. Labels that overlap sideways give a small or negative value and
            // fail.
            if (&other != &label && otherBox.top < box.bottom && box.top < otherBox.bottom) {
                const double apart = std::max(otherBox.left - box.right, box.left - otherBox.right);
                f.oneRow = std::min(f.oneRow, apart + plot::sheet::kDotDiameter);
            }
        }
    }
    for (const plot::SheetFrame& frame : sheet.frames) {
        for (const bool vertical : {true, false}) {
            std::vector<double> at;
            for (const plot::SheetLine& line : lines) {
                const plot::SheetRect box = lineBox(line);
                if (line.style == plot::LineStyle::Tick && sameDirection(line, vertical) &&
                    box.left > frame.box.left && box.right < frame.box.right &&
                    box.top > frame.box.top && box.bottom < frame.box.bottom) {
                    // Vertical strokes are placed by their x and horizontal ones by their y. The
                    // values are sorted next because the sheet's lines need not come in order
                    // along the axis, and the distance wanted is between neighbours.
                    at.push_back(vertical ? line.points.front().x : line.points.front().y);
                }
            }
            std::sort(at.begin(), at.end());
            for (std::size_t k = 1; k < at.size(); ++k) {
                f.ticks = std::min(f.ticks, at[k] - at[k - 1]);
            }
            if (at.empty()) {
                // Zero and not 1e300, so that a missing set of ticks fails the minimum distance
                // instead of passing for want of a pair. A single tick leaves the figure as it
                // was.
                f.ticks = 0.0;  // an axis without ticks
            }
        }
    }
    return f;
}

// A number as the sheet writes it, decimal comma.
std::optional<double> numberIn(const QString& text) {
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
}  // namespace

void TactileSheetTest::initTestCase() {
    // Qt Test runs this slot once, before the first test. The tests below compare Italian texts
    // and printed positions, so language and fonts have to be settled by then.
    useProgramFontsAndItalian();
}

void TactileSheetTest::printedSheetIsTrueToTheSurface_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<QString>("values");
    // The row with q equal to m is the one that reaches the circle check further down. `values` is
    // the third line of the key, letter for letter, with decimal commas: 7.5 is expected as 7,5.
    QTest::newRow("ellipse q = m") << 20.0 << 20.0 << 30.0 << true << "q = 20; m = 20; p = 30";
    QTest::newRow("ellipse q != m") << 20.0 << 10.0 << 30.0 << true << "q = 20; m = 10; p = 30";
    QTest::newRow("hyperbola") << 20.0 << 10.0 << 30.0 << false << "q = 20; m = 10; p = 30";
    QTest::newRow("negative p, decimals")
        << 7.5 << 10.0 << -12.5 << true << "q = 7,5; m = 10; p = -12,5";
    QTest::newRow("hyperbola, negative p")
        << 10.0 << 20.0 << -30.0 << false << "q = 10; m = 20; p = -30";
}

void TactileSheetTest::printedSheetIsTrueToTheSurface() {
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(bool, ellipse);
    QFETCH(QString, values);
    const QString pdftoppm = tool(QStringLiteral("pdftoppm"));
    const QString pdfinfo = tool(QStringLiteral("pdfinfo"));
    const QString pdftotext = tool(QStringLiteral("pdftotext"));
    QVERIFY(!pdftoppm.isEmpty() && !pdfinfo.isEmpty() && !pdftotext.isEmpty());

    // Printed as the menu entry prints, to a PDF file.
    QWidget window;
    plot::PlotRecord record;
    const plot::RecordedPlot last = recorded(q, m, p, ellipse);
    // It differs from the wanted plot in its kind as well as its values, so a sheet made from the
    // wrong record would fail both the title and the figures.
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
    // The line end in the pattern matters: without it a document of 10 or 12 pages would also
    // match "1".
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")) && info.contains(QStringLiteral("595")),
             qPrintable(info));
    // Edges without antialiasing: every pixel is the ink's or the paper's.
    const QString base = scratch.filePath(QStringLiteral("page"));
    // -singlefile keeps the page number out of the file name, so the image is found under a name
    // known beforehand. With -gray it is a .pgm file.
    run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                   QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                   QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, base});
    const QImage image(base + QStringLiteral(".pgm"));
    QVERIFY(!image.isNull());
    // A4 is 210 by 297 mm, and at 11.811 pixels a millimetre that is 2480.3 by 3507.9. One pixel
    // either way is left for rounding.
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
            // Smoothing is left on in this rendering, so greys are expected at the edges. What is
            // asked is that red, green and blue agree, and 50 dpi is enough to see that.
            QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                     qPrintable(QStringLiteral("colour at %1, %2").arg(x).arg(y)));
        }
    }

    // Each figure fills its frame one way or the other: the frame holds the
    // figure and what stands beside it, not a band of empty paper.
    const std::vector<plot::SheetRect> boxes = figureBoxes(*sheet);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const plot::SheetFrame& frame = sheet->frames[i];
        const plot::SheetRect& figure = boxes[i];
        // The better filled of the two directions counts: a figure of 20 by 10 mm in a frame of 80
        // by 60 fills a quarter of the width and a sixth of the height, and just passes.
        const double filled =
            std::max((figure.right - figure.left) / (frame.box.right - frame.box.left),
                     (figure.bottom - figure.top) / (frame.box.bottom - frame.box.top));
        QVERIFY2(filled >= 0.25, qPrintable(QStringLiteral("frame %1 filled to %2")
                                                .arg(static_cast<int>(frame.section))
                                                .arg(filled)));
    }
    verifyNoFigureTooSmall(*sheet, keyOf(*sheet));
    // The helper's failure ended the helper, not this test; without this return the checks below
    // would go on with a sheet already known to be wrong.
    if (QTest::currentTestFailed()) {
        return;
    }

    // The two principal sections at one scale, so that their heights
    // compare.
    if (ellipse) {
        // frames[0] and frames[1] are compared by position, so their order is fixed first. The
        // rows of this test must get one common scale; sheetReadsByTouch also accepts two
        // different ones, provided the key says so.
        QCOMPARE(sheet->frames[0].section, plot::Section::AtY0);
        QCOMPARE(sheet->frames[1].section, plot::Section::AtX0);
        QCOMPARE(sheet->frames[0].mmPerUnit, sheet->frames[1].mmPerUnit);
    }
    // Each frame's dashes and gaps 3 mm along its top edge, whatever the
    // pen's width.
    for (const plot::SheetFrame& frame : sheet->frames) {
        const int y = int(std::lround(frame.box.top * kPixelsPerMm));
        std::vector<int> runs;
        int run = 0;
        // The starting colour is taken just inside the corner, but counting begins 0.5 mm in. If
        // the colour has changed in between, the first thing stored is a run of 0 or more pixels
        // that does not belong to a whole dash.
        bool inked = page.at(int(frame.box.left * kPixelsPerMm) + 1, y);
        for (int x = int((frame.box.left + 0.5) * kPixelsPerMm);
             x < int((frame.box.right - 0.5) * kPixelsPerMm); ++x) {
            if (page.at(x, y) == inked) {
                ++run;
            } else {
                runs.push_back(run);
                run = 1;
                inked = !inked;
            }
        }
        QVERIFY(runs.size() > 4);
        // The last run is missing from the list as well: a run is stored when the colour changes,
        // and the one that reaches the right corner is still open when the loop ends. What is left
        // are whole dashes and gaps, about 35 pixels for 3 mm.
        for (std::size_t k = 1; k < runs.size(); ++k) {  // the first run is cut by the corner
            QVERIFY2(
                std::abs(runs[k] / kPixelsPerMm - plot::sheet::kFrameDash) <= 0.3,
                qPrintable(QStringLiteral("a dash or gap of %1 mm").arg(runs[k] / kPixelsPerMm)));
        }
    }

    // Strokes of at least 1.5 mm (a disc of 10 pixels' radius fits inside:
    // 21 pixels, 1.8 mm): exactly the curves, each on its formula.
    const std::vector<QPoint> cores = strokeCores(page, 10);
    QVERIFY(!cores.empty());
    // At |Y| = |m| sqrt 6 the branch has x = q sqrt(2 + 6) = 2 q sqrt 2, against q sqrt 2 at the
    // vertex. With q = 20 and m = 10, Y runs to 24.5 and x from 28.3 to 56.6.
    const double reach = std::abs(m) * std::sqrt(6.0);  // where |x| is twice the vertex's
    // The ellipse has its two upright sections and the level one; the hyperbola has y = 0 and z =
    // 1 and no frame for x = 0, which is why that caption is expected further down for the ellipse
    // alone.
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
            // The cores are narrowed to this frame first, so that a curve in a neighbouring frame
            // cannot stand in for one that is missing here.
            if (box.contains(core)) {
                framedCores.emplace_back(core);
            }
        }
        QVERIFY(!framedCores.empty());
        for (std::size_t i = 0; i < formulas.size(); i += 20) {
            QVERIFY2(box.contains(formulas[i]), "the curve leaves its frame");
            // This measures from the formula to the paper and notices a stroke that is absent or
            // displaced at a sampled point. The pass over the cores further down measures from the
            // paper to the formula and notices strokes that follow no curve. Neither replaces the
            // other.
            const double off = nearest(framedCores, formulas[i]);
            QVERIFY2(off <= tolerance,
                     qPrintable(QStringLiteral("no curve within 0,5 mm of (%1, %2): %3 mm")
                                    .arg(formulas[i].x() / kPixelsPerMm)
                                    .arg(formulas[i].y() / kPixelsPerMm)
                                    .arg(off / kPixelsPerMm)));
        }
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
                // std::remainder gives the signed distance to the nearest quarter turn, in
                // radians. An angle of 1.5 is 0.07 from pi/2 and is skipped; 0.8 is 0.77 away and
                // counts. The limit of 0.15 is about 8.6 degrees.
                if (std::abs(std::remainder(angle, std::numbers::pi / 2)) < 0.15) {
                    continue;
                }
                // Ten degrees to a bin: an angle of 0.8 gives (0.8 + 3.14) / 6.28 * 36 = 22.6, so
                // bin 22. An angle of exactly pi would give 36, one past the end, and the clamp
                // holds it to 35.
                const auto bin = static_cast<std::size_t>(
                    std::clamp(int((angle + std::numbers::pi) / (2 * std::numbers::pi) * kBins), 0,
                               kBins - 1));
                sums[bin] += std::hypot(core.x() - cx, core.y() - cy);
                ++counts[bin];
            }
            double smallest = 1e9, largest = 0.0;
            for (int bin = 0; bin < kBins; ++bin) {
                // A direction in which no core was found is left out; it would divide by zero.
                if (counts[bin] > 0) {
                    smallest = std::min(smallest, sums[bin] / counts[bin]);
                    largest = std::max(largest, sums[bin] / counts[bin]);
                }
            }
            const double mean = (smallest + largest) / 2;
            // Half the spread against one hundredth of the mean radius. Averages from 200 to 203
            // pixels pass, with 1.5 against 2.0; from 200 to 205 they fail, with 2.5 against 2.0.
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
            // The foot of the perpendicular on the axis, held between its ends. An axis is taken
            // as the straight line between its first two points, which must differ, or this
            // divides by zero.
            const double t = std::clamp(
                QPointF::dotProduct(point - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
            const QPointF foot = a + t * ab;
            if (std::hypot(point.x() - foot.x(), point.y() - foot.y()) < 1.5 * kPixelsPerMm) {
                return true;
            }
        }
        return false;
    };
    // One core in seven is enough, since cores lie side by side along a stroke. Each one tried is
    // compared with all 12003 formula points, so testing them all would be slow.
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
    for (const plot::BrailleLine& line : sheet->braille) {
        const QString text = QString::fromStdString(line.text);
        QVERIFY2(ink.contains(text), qPrintable(text + QStringLiteral(" is not in ink: ") + ink));
        const plot::SheetRect bounds = plot::brailleBounds(line);
        // One millimetre of margin, rounded outwards to whole pixels. blobsIn drops a mark that
        // leaves the box, so a box drawn tight round the label could lose its outer dots.
        const QRect box = QRectF(toPixels(bounds.left - 1, bounds.top - 1),
                                 toPixels(bounds.right + 1, bounds.bottom + 1))
                              .toAlignedRect();
        // Just the number of cells comes from the sheet; their dots are filled in from what is
        // found on the page. Copying line.cells would check the translation and not the print.
        std::vector<plot::BrailleCell> cells(line.cells.size(), 0);
        int dots = 0;
        for (const Blob& blob : blobsIn(page, box)) {
            ++dots;
            // The diameter of a disc with the mark's area: a 1.5 mm dot covers about 246 pixels,
            // and 2 * sqrt(246 / pi) is 17.7 pixels. Width and height are checked as well, because
            // an oval of the same area would give the same diameter.
            const double diameter = 2 * std::sqrt(blob.area / std::numbers::pi) / kPixelsPerMm;
            // (Within a pixel and a half at 300 dpi: 0.13 mm.)
            QVERIFY2(std::abs(diameter - kDot) <= 0.15,
                     qPrintable(QStringLiteral("%1: a dot of %2 mm").arg(text).arg(diameter)));
            QVERIFY(std::abs(blob.width / kPixelsPerMm - kDot) <= 0.15);
            QVERIFY(std::abs(blob.height / kPixelsPerMm - kDot) <= 0.15);
            // Its place on the grid from the first cell's dot 1.
            const double dx = blob.x / kPixelsPerMm - line.origin.x;
            const double dy = blob.y / kPixelsPerMm - line.origin.y;
            // Moving dx by one dot step keeps a dot measured slightly left of its place in its own
            // cell: dx = -0.05 gives 2.45 / 6.2, cell 0, where -0.05 alone would round down to -1.
            // A right-hand dot of the second cell has dx = 8.7, and 11.2 / 6.2 gives cell 1.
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
            // Dots 1 to 3 run down the left column and take bits 0 to 2; dots 4 to 6 run down the
            // right one and take bits 3 to 5. Column 1, row 2 is bit 1 * 3 + 2 = 5, dot 6.
            cells[static_cast<std::size_t>(cell)] |=
                static_cast<plot::BrailleCell>(1 << (column * 3 + row));
        }
        QVERIFY2(dots > 0, qPrintable(text));
        const std::optional<std::string> back = braille.backTranslate(cells);
        QVERIFY(back);
        const QString heard = heardAsWritten(QString::fromStdString(*back));
        // What was read from the printed dots has to equal the label's text, which was found in
        // the page's ink above, so braille and ink are held to the same words.
        QCOMPARE(heard, text);
        read << heard;
    }
    // The key first: the surface as the introduction writes it, its values.
    const QString equation =
        ellipse ? QStringLiteral("(x/q)² + (y/m)² = 2z") : QStringLiteral("(x/q)² - (y/m)² = 2z");
    // The order of sheet->braille counts here: title, equation and values must be its first three
    // lines. The captions and axis names are looked for anywhere in the list.
    QCOMPARE(read.mid(0, 3), QStringList({ellipse ? QStringLiteral("Paraboloide ellittico")
                                                  : QStringLiteral("Paraboloide iperbolico"),
                                          equation, values}));
    // Each frame with its caption and its axes' names, lower case.
    QStringList expected{QStringLiteral("y = 0"), QStringLiteral("z = 1"), QStringLiteral("x"),
                         QStringLiteral("y"), QStringLiteral("z")};
    if (ellipse) {
        expected << QStringLiteral("x = 0");
    }
    for (const QString& label : expected) {
        QVERIFY2(read.contains(label), qPrintable(label));
    }
    QVERIFY(!read.contains(QStringLiteral("X")) && !read.contains(QStringLiteral("Z")));
}

void TactileSheetTest::sheetReadsByTouch_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<bool>("ellipse");
    // Rows that strain the layout. With q = 2.5 and m = 30 the level section is an ellipse 7.1
    // units wide and 84.9 high; with p = 500 and q = 20 a parabola rises 500 units over a width of
    // 56.6.
    QTest::newRow("q:m 1:12") << 2.5 << 30.0 << 30.0 << true;
    QTest::newRow("hyperbola 0,5 and 1,5") << 0.5 << 1.5 << 30.0 << false;
    QTest::newRow("hyperbola 1:12") << 1.0 << 12.0 << 30.0 << false;
    QTest::newRow("shallow 12 and 5") << 12.0 << 5.0 << 1.0 << true;
    QTest::newRow("p = 500") << 20.0 << 10.0 << 500.0 << true;
    QTest::newRow("p with decimals") << 20.0 << 10.0 << 12.75 << true;
    QTest::newRow("negative p") << 20.0 << 10.0 << -30.0 << true;
    QTest::newRow("hyperbola, negative p") << 10.0 << 20.0 << -30.0 << false;
}

void TactileSheetTest::sheetReadsByTouch() {
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(bool, ellipse);
    QTemporaryDir scratch;
    std::optional<plot::TactileSheet> printed;
    const QString pdf = printedPdf(recorded(q, m, p, ellipse), scratch, printed);
    QVERIFY(printed);
    // A reference into `printed`, which therefore must not be assigned again while the test runs.
    const plot::TactileSheet& sheet = *printed;
    const TouchFigures f = touchFigures(sheet, inkWords(pdf));
    qInfo(
        "lines %.2f, opening %.2f, braille to lines %.2f, to ink %.2f, one row %.2f, ticks %.2f mm",
        f.lines, f.opening, f.brailleToLine, f.brailleToInk, f.oneRow, f.ticks);
    // The small allowance is for rounding: a layout that places things exactly 3 mm apart may come
    // out a hair under it when the distance is worked out again from the coordinates.
    QVERIFY2(f.lines >= 3.0 - 1e-6,
             qPrintable(QStringLiteral("two lines run together: ") + f.closestLines));
    QVERIFY2(f.opening >= 3.0 - 1e-6, "a parabola's arms run together");
    QVERIFY2(f.brailleToLine >= 3.0 - 1e-6, "braille against a line");
    QVERIFY2(f.brailleToInk >= 3.0 - 1e-6, "braille against ink");
    QVERIFY2(f.oneRow >= 16.0 - 1e-6, "two labels run together");
    QVERIFY2(f.ticks >= 6.0 - 1e-6, "ticks too close to count, or none");

    // The key over the frames says the tick step, and it is the frames'.
    const QString keyText = keyOf(sheet);
    verifyNoFigureTooSmall(sheet, keyText);
    if (QTest::currentTestFailed()) {
        return;
    }
    static const QRegularExpression ticks(QStringLiteral("tacche ogni ([0-9,]+)( in [^,]+)?"));
    const auto said = ticks.match(keyText);
    QVERIFY2(said.hasMatch(), qPrintable(keyText));
    for (const plot::SheetFrame& frame : sheet.frames) {
        // The key may give one step for all frames or a list such as "tacche ogni 5 in y = 0, 2 in
        // z = 1". The first number is taken as common; if " in " follows it, the frame's own
        // number is searched by its caption, here 2 for z = 1.
        double step = said.captured(1).replace(u',', u'.').toDouble();
        if (!said.captured(2).isEmpty()) {  // a step for each frame
            const QString caption = frame.section == plot::Section::AtY0 ? QStringLiteral("y = 0")
                                    : frame.section == plot::Section::AtX0
                                        ? QStringLiteral("x = 0")
                                        : QStringLiteral("z = 1");
            const QRegularExpression own(QStringLiteral("([0-9,]+) in ") +
                                         QRegularExpression::escape(caption));
            const auto match = own.match(keyText);
            QVERIFY2(match.hasMatch(), qPrintable(keyText));
            step = match.captured(1).replace(u',', u'.').toDouble();
        }
        // Ticks at whole steps from the origin, the numbered one the last.
        std::vector<double> values[2];  // along the horizontal axis, the vertical
        for (const plot::SheetLine& line : sheet.lines) {
            const plot::SheetRect box = lineBox(line);
            if (line.style != plot::LineStyle::Tick || box.left < frame.box.left ||
                box.right > frame.box.right || box.top < frame.box.top ||
                box.bottom > frame.box.bottom) {
                continue;
            }
            const bool vertical = sameDirection(line, true);
            // Back from paper to the surface's units, the reverse of how the curves are placed.
            // With the origin at 50 mm and 2 mm a unit, a tick at 70 mm stands for 10, which is
            // two whole steps of 5.
            const double value = vertical
                                     ? (line.points.front().x - frame.originX) / frame.mmPerUnit
                                     : (frame.originY - line.points.front().y) / frame.mmPerUnit;
            QVERIFY2(std::abs(value / step - std::round(value / step)) < 1e-6,
                     qPrintable(QStringLiteral("a tick at %1, steps of %2").arg(value).arg(step)));
            // Vertical strokes stand on the horizontal axis, hence the crossing over: index 0
            // takes them.
            values[vertical ? 0 : 1].push_back(value);
        }
        QVERIFY(!values[0].empty() && !values[1].empty());
        int numbers = 0;
        for (const plot::BrailleLine& line : sheet.braille) {
            const plot::SheetRect box = plot::brailleBounds(line);
            // Captions, axis names and the lines of the key fall out here, being no plain numbers
            // or lying outside the frame.
            const std::optional<double> number = numberIn(readBack(line));
            if (!number || box.left < frame.box.left || box.right > frame.box.right ||
                box.top < frame.box.top || box.bottom > frame.box.bottom) {
                continue;
            }
            ++numbers;
            bool lastTick = false;
            for (const auto& along : values) {
                const bool isTick = std::any_of(along.begin(), along.end(), [&](double v) {
                    return std::abs(v - *number) <= 1e-9 * std::abs(v);
                });
                const bool furthest = std::none_of(along.begin(), along.end(), [&](double v) {
                    // The product is positive when both are on the same side of the origin. With
                    // ticks at -10, -5, 5 and 10 the label 10 is furthest on its side and passes;
                    // 5 does not, because 10 lies beyond it. A label does not say which axis it
                    // numbers, so it is enough that it fits one of the two.
                    return v * *number > 0 && std::abs(v) > std::abs(*number) * (1 + 1e-9);
                });
                lastTick = lastTick || (isTick && furthest);
            }
            QVERIFY2(lastTick, qPrintable(readBack(line)));
        }
        QCOMPARE(numbers, 2);  // one on each axis
    }
    if (ellipse) {
        double scales[2] = {0.0, 0.0};
        for (const plot::SheetFrame& frame : sheet.frames) {
            if (frame.section != plot::Section::Top) {
                // Slot 0 is for y = 0 and slot 1 for x = 0. The scales are compared exactly, and
                // the key must then say either that they are the same or that they differ.
                scales[frame.section == plot::Section::AtY0 ? 0 : 1] = frame.mmPerUnit;
            }
        }
        const bool same = scales[0] == scales[1];
        QVERIFY2(keyText.contains(same ? QStringLiteral("stessa scala")
                                       : QStringLiteral("scale diverse")),
                 qPrintable(keyText));
    }

    // A hyperbola shown short of its branches' usual reach (|x| to twice its
    // vertices') is said in the key, with where its branches stop.
    if (!ellipse) {
        for (const plot::SheetFrame& frame : sheet.frames) {
            if (frame.section != plot::Section::Top) {
                continue;
            }
            double reachX = 0.0, reachY = 0.0;
            for (const plot::SheetLine& line : sheet.lines) {
                const plot::SheetRect box = lineBox(line);
                if (line.style != plot::LineStyle::Curve || box.left < frame.box.left ||
                    box.right > frame.box.right) {
                    continue;
                }
                for (const plot::SheetPoint& point : line.points) {
                    reachX = std::max(reachX, std::abs(point.x - frame.originX) / frame.mmPerUnit);
                    reachY = std::max(reachY, std::abs(frame.originY - point.y) / frame.mmPerUnit);
                }
            }
            // The full reach of |x| is 2 |q| sqrt 2, which is 1.41 for q = 0.5 and 2.83 for q = 1.
            // Below that the branches have been cut, and the next check works both ways: the key
            // must mention a cut, and must not mention one that was not made.
            const bool cut = reachX < 2 * std::abs(q) * std::sqrt(2.0) * (1 - 1e-6);
            static const QRegularExpression said(
                QStringLiteral("z = 1 rami solo tra y = -([0-9,]+) e y = ([0-9,]+)"));
            const auto match = said.match(keyText);
            QVERIFY2(match.hasMatch() == cut, qPrintable(keyText));
            if (cut) {
                const double y = match.captured(2).replace(u',', u'.').toDouble();
                QCOMPARE(match.captured(1), match.captured(2));
                // The limit in the key must be the drawn one to a millionth, so the branches have
                // to stop at a value that the key can write out, not at one it has rounded.
                QVERIFY2(std::abs(y - reachY) <= 1e-6 * reachY,
                         qPrintable(QStringLiteral("%1 drawn to %2").arg(keyText).arg(reachY)));
            }
        }
    }

    // Each axis's name where its axis ends: the vertical one over its top,
    // the horizontal one after its right end, both on the axis's line.
    for (const plot::SheetFrame& frame : sheet.frames) {
        // The names follow the plane of the section: y over x for the level one, z over x at y =
        // 0, z over y at x = 0.
        const QString vertical =
            frame.section == plot::Section::Top ? QStringLiteral("y") : QStringLiteral("z");
        const QString horizontal =
            frame.section == plot::Section::AtX0 ? QStringLiteral("y") : QStringLiteral("x");
        double top = 1e300, right = -1e300;
        for (const plot::SheetLine& line : sheet.lines) {
            const plot::SheetRect box = lineBox(line);
            if (line.style != plot::LineStyle::Axis || box.left < frame.box.left ||
                box.right > frame.box.right || box.top < frame.box.top ||
                box.bottom > frame.box.bottom) {
                continue;
            }
            // An axis is told by where it runs: no width and the x of the origin for the vertical
            // one, no height and the y of the origin for the horizontal one. If neither is found,
            // top and right keep their extreme values and the labels fail.
            if (std::abs(box.left - frame.originX) < 1e-6 && box.right - box.left < 1e-6) {
                top = std::min(top, box.top);
            }
            if (std::abs(box.top - frame.originY) < 1e-6 && box.bottom - box.top < 1e-6) {
                right = std::max(right, box.right);
            }
        }
        int names = 0;
        for (const plot::BrailleLine& line : sheet.braille) {
            const plot::SheetRect box = plot::brailleBounds(line);
            if (box.left < frame.box.left || box.right > frame.box.right ||
                box.top < frame.box.top || box.bottom > frame.box.bottom) {
                continue;
            }
            const QString text = readBack(line);
            if (text == vertical) {
                ++names;
                // The name must be centred on the axis within half a millimetre, clear of its end,
                // and less than 5 mm from it.
                QVERIFY2(std::abs((box.left + box.right) / 2 - frame.originX) <= 0.5 &&
                             box.bottom < top && top - box.bottom < 5.0,
                         qPrintable(text));
            } else if (text == horizontal) {
                ++names;
                QVERIFY2(std::abs((box.top + box.bottom) / 2 - frame.originY) <= 0.5 &&
                             box.left > right && box.left - right < 5.0,
                         qPrintable(QStringLiteral("%1 at %2, %3; axis at %4, ends at %5")
                                        .arg(text)
                                        .arg(box.left)
                                        .arg((box.top + box.bottom) / 2)
                                        .arg(frame.originY)
                                        .arg(right)));
            }
        }
        // Exactly two, so that a name which is missing, or written twice in the frame, fails too.
        QCOMPARE(names, 2);
    }

    // The page used: no band of empty paper over the frames, between their
    // rows or under them.
    std::vector<std::pair<double, double>> spans;  // the frames' tops and bottoms
    for (const plot::SheetFrame& frame : sheet.frames) {
        spans.emplace_back(frame.box.top, frame.box.bottom);
    }
    std::sort(spans.begin(), spans.end());
    // The lowest point of the paper filled so far, first by the key and then by the frames taken
    // from the top down. If the key ends at 60 and the frames cover 70 to 150, 70 to 140 and 160
    // to 260, the bands are 10, -80 and 10 mm. The negative one comes from frames side by side and
    // does no harm to the maximum.
    double reached = 0.0;
    for (const plot::BrailleLine& line : sheet.braille) {
        if (line.origin.y < spans.front().first) {
            reached = std::max(reached, plot::brailleBounds(line).bottom);
        }
    }
    double widestBand = 0.0;
    for (const auto& [top, bottom] : spans) {
        widestBand = std::max(widestBand, top - reached);
        reached = std::max(reached, bottom);
    }
    widestBand = std::max(widestBand, plot::sheet::kPageHeight - plot::sheet::kMargin - reached);
    // (Unless the figures take the page's whole width: then the paper left
    // over is the figures' shape.)
    double widestRow = 0.0;
    for (const plot::SheetFrame& frame : sheet.frames) {
        double left = frame.box.left, right = frame.box.right;
        for (const plot::SheetFrame& other : sheet.frames) {
            // Frames whose tops are within a millimetre of each other form one row, and its width
            // runs from the leftmost edge to the rightmost.
            if (std::abs(other.box.top - frame.box.top) < 1.0) {
                left = std::min(left, other.box.left);
                right = std::max(right, other.box.right);
            }
        }
        widestRow = std::max(widestRow, right - left);
    }
    const double pageWidth = plot::sheet::kPageWidth - 2 * plot::sheet::kMargin;
    QVERIFY2(widestBand <= 25.0 || widestRow >= pageWidth - 20.0,
             qPrintable(QStringLiteral("%1 mm of empty paper").arg(widestBand)));
}

void TactileSheetTest::oddValuesStayOnThePage_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<bool>("ellipse");
    // Values that upset the arithmetic: zeros that the formulas would divide by, and 1e300, whose
    // square is beyond the largest double, about 1.8e308, and becomes infinite. The long decimals
    // are there for the width of the texts.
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
    // The sheet is built straight from the facts, with no window or printer in between, since its
    // geometry is all that is looked at here.
    const plot::TactileSheet sheet =
        plot::buildSheet(plot::sheetFactsOf(recorded(q, m, p, ellipse)), plot::BrailleTranslator());
    // However odd the values, something must be written: a sheet left empty would otherwise pass
    // the two loops below.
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
        // The label's box and not its origin, because a long text starts on the page and can still
        // run off its right side.
        const plot::SheetRect bounds = plot::brailleBounds(line);
        QVERIFY2(bounds.left >= 0 && bounds.right <= plot::sheet::kPageWidth &&
                     bounds.bottom <= plot::sheet::kPageHeight,
                 line.text.c_str());
    }
}

void TactileSheetTest::sheetDoesNotDependOnTheView() {
    // The sections are the surface's: the plot window's angles change
    // nothing on the sheet.
    const plot::BrailleTranslator braille;
    const plot::TactileSheet usual =
        plot::buildSheet(plot::sheetFactsOf(recorded(20, 10, 30, false, 45, 45)), braille);
    const plot::TactileSheet turned =
        plot::buildSheet(plot::sheetFactsOf(recorded(20, 10, 30, false, 720, -360)), braille);
    // The counts are compared before the contents: a failed QCOMPARE leaves the test, so the loops
    // cannot index past the end of a shorter list.
    QCOMPARE(turned.lines.size(), usual.lines.size());
    for (std::size_t i = 0; i < usual.lines.size(); ++i) {
        QCOMPARE(turned.lines[i].points.size(), usual.lines[i].points.size());
        for (std::size_t k = 0; k < usual.lines[i].points.size(); ++k) {
            QCOMPARE(turned.lines[i].points[k].x, usual.lines[i].points[k].x);
            QCOMPARE(turned.lines[i].points[k].y, usual.lines[i].points[k].y);
        }
    }
    QCOMPARE(turned.braille.size(), usual.braille.size());
    for (std::size_t i = 0; i < usual.braille.size(); ++i) {
        QCOMPARE(turned.braille[i].text, usual.braille[i].text);
        QCOMPARE(turned.braille[i].origin.x, usual.braille[i].origin.x);
        QCOMPARE(turned.braille[i].origin.y, usual.braille[i].origin.y);
    }
    // The level section over the same range in every case: |x| up to twice
    // the vertices' distance from the centre, q sqrt 2.
    for (const auto& [q, m] : {std::pair{20.0, 10.0}, std::pair{0.5, 1.5}, std::pair{10.0, 20.0}}) {
        const plot::TactileSheet sheet =
            plot::buildSheet(plot::sheetFactsOf(recorded(q, m, 30, false)), braille);
        // The level section is expected as the last frame, whether there are two or three; the
        // next line makes sure of it.
        const plot::SheetFrame& top = sheet.frames.back();
        QVERIFY(top.section == plot::Section::Top);
        // This `nearest` is a local number that hides the function of the same name.
        double widest = 0.0, nearest = 1e300;
        for (const plot::SheetLine& line : sheet.lines) {
            const plot::SheetRect box = lineBox(line);
            if (line.style != plot::LineStyle::Curve || box.top < top.box.top ||
                box.left < top.box.left || box.right > top.box.right) {
                continue;
            }
            for (const plot::SheetPoint& point : line.points) {
                const double x = std::abs(point.x - top.originX) / top.mmPerUnit;
                widest = std::max(widest, x);
                nearest = std::min(nearest, x);
            }
        }
        // The vertex is q sqrt 2 from the centre and the far end twice that: 28.28 and 56.57 for q
        // = 20. The allowance grows with q, so that q = 0.5 is held as strictly as 20.
        QVERIFY2(std::abs(nearest - q * std::sqrt(2.0)) <= 1e-6 * q,
                 qPrintable(QString::number(nearest)));
        QVERIFY2(std::abs(widest - 2 * q * std::sqrt(2.0)) <= 1e-6 * q,
                 qPrintable(QString::number(widest)));
    }
}

void TactileSheetTest::largerPaperKeepsTheSheetsSize() {
    // On A3 the sheet keeps its millimetres: braille dots of 1.5 mm, not
    // enlarged to the paper.
    QTemporaryDir scratch;
    std::optional<plot::TactileSheet> sheet;
    const QString pdf =
        printedPdf(recorded(20, 10, 30, true), scratch, sheet, QPageSize(QPageSize::A3));
    QVERIFY(sheet);
    const QString base = scratch.filePath(QStringLiteral("a3"));
    run(tool(QStringLiteral("pdftoppm")),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
         QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
         QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, base});
    const QImage image(base + QStringLiteral(".pgm"));
    QVERIFY(!image.isNull());
    // A3 is 297 mm wide, 3508 pixels at this resolution, against 2480 for A4. This makes sure the
    // larger paper was used before its dots are measured.
    QVERIFY(image.width() > 3400);  // the A3 paper
    const Page page = pageOf(image);
    const plot::SheetRect bounds = plot::brailleBounds(sheet->braille.front());
    // The sheet's millimetres are turned into pixels with no offset or factor, so the label must
    // also be at its A4 distance from the corner of the page. Stretched to A3, by about 1.41, the
    // dots would measure 2.1 mm.
    const QRect box = QRectF(toPixels(bounds.left - 1, bounds.top - 1),
                             toPixels(bounds.right + 1, bounds.bottom + 1))
                          .toAlignedRect();
    const std::vector<Blob> dots = blobsIn(page, box);
    QVERIFY(!dots.empty());
    for (const Blob& dot : dots) {
        QVERIFY2(std::abs(dot.width / kPixelsPerMm - kDot) <= 0.15,
                 qPrintable(QString::number(dot.width / kPixelsPerMm)));
    }
}

void TactileSheetTest::sheetIsDescribedInOneSentence_data() {
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<QString>("says");
    // The first row has the sentence in full; the others hold just the part that changes with
    // their values, and the test looks for that part anywhere in it.
    QTest::newRow("ellipse")
        << true << 20.0 << 10.0 << 30.0
        << "Foglio in rilievo del paraboloide ellittico, q = 20; m = 10; p = 30. In alto la "
           "legenda, con l'equazione, i valori, i simboli e le tacche; sotto, da sinistra, le "
           "sezioni y = 0 e x = 0, due parabole rivolte verso l'alto; in fondo la sezione z = 1, "
           "un'ellisse. Ogni riquadro ha i suoi assi con le tacche; le scritte sono in braille.";
    QTest::newRow("hyperbola") << false << 2.5 << 10.0 << -1.5
                               << "del paraboloide iperbolico, q = 2,5; m = 10; p = -1,5. In alto "
                                  "la legenda";
    QTest::newRow("hyperbola's branches")
        << false << 20.0 << 10.0 << 30.0
        << "la sezione z = 1, i due rami di un'iperbole che tagliano l'asse x";
    // With p = 0 the height p x² / (2 q²) is zero everywhere, so the parabola lies flat on the
    // axis and must be described as a segment.
    QTest::newRow("hyperbola, p = 0")
        << false << 20.0 << 10.0 << 0.0
        << "la sezione y = 0, una parabola schiacciata su un segmento";
    QTest::newRow("ellipse, p = 0") << true << 20.0 << 10.0 << 0.0
                                    << "la sezione x = 0, una parabola schiacciata su un segmento";
    QTest::newRow("negative p") << true << 20.0 << 10.0 << -30.0
                                << "due parabole rivolte verso il basso";
    // The signs of q and m do not matter, since the equation squares them: 7 and -7 give a circle,
    // as 7 and 7 would.
    QTest::newRow("circle") << true << 7.0 << -7.0 << 1.0 << "una circonferenza";
}

void TactileSheetTest::sheetIsDescribedInOneSentence() {
    QFETCH(bool, ellipse);
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(QString, says);
    const QString sentence = QString::fromStdString(
        plot::sheetDescription(plot::sheetFactsOf(recorded(q, m, p, ellipse))));
    QVERIFY2(sentence.contains(says), qPrintable(sentence));
}

void TactileSheetTest::menuEntryPrintsTheLastPlot() {
    app::WindowFlow flow;
    parameters::Form3* form3 = walkToParameters(flow, 12);
    QVERIFY(form3);
    // Made before the first click, so that it is there for a message shown at any point of the
    // walk; the texts are compared with an empty list and then with the single expected message.
    MessageBoxWatcher boxes;
    form3->Text1->setText(QStringLiteral("20"));
    form3->Text2->setText(QStringLiteral("10"));
    form3->Text3->setText(QStringLiteral("30"));
    form3->Option1->click();
    form3->Command2->click();
    plot::Form4* form4 = flow.form4();
    // Activation comes through the event loop, so the window is waited for and not just checked.
    QVERIFY(form4 && waitForActivation(form4));
    plot::PictureActions& actions = form4->pictureActions();
    QCOMPARE(actions.menu()->actions().size(), 4);
    QCOMPARE(actions.menu()->actions().at(3), actions.tactileAction);

    // The entry opens the print dialog in Italian on A4 portrait.
    QString dialogTitle;
    QPageLayout layout;
    QTimer answer;
    answer.setInterval(5);
    // The dialog is answered from a timer started before the keys are pressed, because a modal
    // dialog would hold up the key press until it closes. Title and page layout are copied first,
    // then the dialog is rejected, so nothing is printed.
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
    // Shortcuts go to the active window, so the key press waits until form4 is that one.
    QTRY_VERIFY(form4->isActiveWindow());
    QTest::keyClick(form4, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(dialogTitle, QStringLiteral("Stampa in rilievo"));
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(boxes.texts(), QStringList());

    // On an empty window there is nothing to print, and it says so.
    form4->Command2->click();  // "Cancella e riprendi"
    QVERIFY(waitForActivation(form3));
    // Called directly and not by its keys, since after the click form3 is the active window.
    actions.printTactile();
    QTRY_COMPARE(boxes.texts().size(), 1);
    QCOMPARE(boxes.texts().constFirst(),
             QStringLiteral("Non c'è nessun grafico da stampare in rilievo: la finestra del "
                            "grafico è vuota."));
}

// Makes the QApplication that the widgets, the printer and the dialogs of these tests need before
// any slot runs.
QTEST_MAIN(TactileSheetTest)
#include "tactile_sheet_test.moc"
