// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_reading.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

namespace page_reading {

// Reads a laid-out page back in forms that tests can compare. Some functions walk the page's
// placed runs and report the text, line numbers or ink extents; others map logical rectangles to
// device pixels and count or classify what an image holds there. The last paints the page onto a
// device that draws nothing, to learn which texts and fonts the painter really hands over. Nothing
// is kept between calls, but the text and line lists follow the order of the runs.
QString lineText(const typesetting::Page& page, int line) {
    QString text;
    double penX = std::numeric_limits<double>::quiet_NaN();
    for (const typesetting::PlacedRun& run : page.runs()) {
        if (run.line != line) {
            continue;
        }
        // NaN means no run has been met yet, so an indented first run gets no tab. After that a
        // gap above half a unit counts as one: from a right edge of 100, a run at 100.4 joins on
        // and one at 101 is preceded by a tab.
        if (!std::isnan(penX) && run.origin.x() > penX + 0.5) {
            text += QLatin1Char('\t');
        }
        text += run.kind == typesetting::PlacedRun::Kind::Text
                    ? run.text
                    : QStringLiteral("{F%1}").arg(run.formulaNumber);
        penX = run.box.right();
    }
    return text;
}

std::vector<int> nonEmptyLines(const typesetting::Page& page) {
    std::vector<int> lines;
    for (const typesetting::PlacedRun& run : page.runs()) {
        if (lines.empty() || lines.back() != run.line) {
            lines.push_back(run.line);
        }
    }
    return lines;
}

double inkTop(const typesetting::Page& page, int line) {
    // A line without ink returns this huge value, so check that the line has ink before using the
    // result as a position.
    double top = std::numeric_limits<double>::max();
    for (const typesetting::PlacedRun& run : page.runs()) {
        if (run.line == line && !run.ink().isNull()) {
            top = std::min(top, run.ink().top());
        }
    }
    return top;
}

double inkBottom(const typesetting::Page& page, int line) {
    // lowest() is the most negative double; min() would be a tiny positive number and would hide
    // ink at negative positions.
    double bottom = std::numeric_limits<double>::lowest();
    for (const typesetting::PlacedRun& run : page.runs()) {
        if (run.line == line && !run.ink().isNull()) {
            bottom = std::max(bottom, run.ink().bottom());
        }
    }
    return bottom;
}

// Rounds outwards, so partly covered pixels are included. QRect's corners are inclusive, hence the
// - 1: at 1.5x, 10 to 20.5 becomes 15 to 30.75 and gives columns 15 to 30. Clipping to the image
// lets callers read each pixel without a bounds check; a rectangle wholly outside comes back empty
// and their loops do not run.
QRect deviceRect(const QImage& image, const QRectF& logical) {
    const double ratio = image.devicePixelRatio();
    const QRect device(QPoint(static_cast<int>(std::floor(logical.left() * ratio)),
                              static_cast<int>(std::floor(logical.top() * ratio))),
                       QPoint(static_cast<int>(std::ceil(logical.right() * ratio)) - 1,
                              static_cast<int>(std::ceil(logical.bottom() * ratio)) - 1));
    return device.intersected(image.rect());
}

int inkPixels(const QImage& image, const QRectF& logical, const QColor& background) {
    const QRect area = deviceRect(image, logical);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixel(x, y) != background.rgb() ? 1 : 0;
        }
    }
    return count;
}

bool isDark(QRgb pixel) {
    // qGray weights the channels, so pure red, at 87, counts as dark while a middle grey of 128
    // does not.
    return qGray(pixel) < 96;
}

namespace {

// A paint engine that draws nothing and keeps each text item it is handed.
class TextRecorder final : public QPaintEngine {
public:
    // With every feature declared, QPainter finds none missing that it would have to emulate by
    // other drawing calls.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF&, const QTextItem& item) override {
        // The engine does not know the dpi, so the size in points stays zero until drawnTexts
        // works it out.
        texts.push_back({item.text(), item.font(), 0.0});
    }

    std::vector<DrawnText> texts;
};

// A device of the page's size at the screen's logical dpi, as the page's
// pictures are made.
class TextDevice final : public QPaintDevice {
public:
    TextDevice(QSize size, double dpi) : size_(size), dpi_(static_cast<int>(std::lround(dpi))) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    TextRecorder& recorder() { return engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt expects this metric in fixed point, so a ratio of 1 is the scale factor
                // itself.
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0;
            default:
                return QPaintDevice::metric(metric);
        }
    }

private:
    QSize size_;
    int dpi_;
    // Mutable because paintEngine() is const yet must return a pointer through which the painter
    // can change the engine.
    mutable TextRecorder engine_;
};

}  // namespace

std::vector<DrawnText> drawnTexts(const typesetting::Page& page) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // toSize() rounds to nearest, so a width of 300.4 becomes 300; the extra pixel keeps the
    // device at least as large as the page.
    TextDevice device(page.size().toSize() + QSize(1, 1), dpi);
    {
        // The block ends the painter before the recorded texts are read.
        QPainter painter(&device);
        page.paint(painter);
    }
    std::vector<DrawnText> texts = device.recorder().texts;
    for (DrawnText& t : texts) {
        // pixelSize() is -1 for a font set in points, which is then converted with the screen's
        // dpi.
        const double pixels =
            t.font.pixelSize() > 0 ? t.font.pixelSize() : t.font.pointSizeF() * dpi / 72.0;
        // Points are restated at 96 dpi, whatever the screen: 16 pixels give 12 points, and a 9
        // point font on a 120 dpi screen is 15 pixels and gives 11.25.
        t.points = pixels * 72.0 / 96.0;
    }
    return texts;
}

}  // namespace page_reading
