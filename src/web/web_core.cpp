// SPDX-License-Identifier: GPL-3.0-or-later
// The program's cores as the browser page calls them: the calibration
// figure, the plot window's drawing and record, number reading and writing,
// and the plot's dots for the tests.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "calibration/calibration.h"
#include "calibration/calibration_description.h"
#include "dot_record.h"
#include "picture_svg.h"
#include "pixel_canvas.h"
#include "platform/numbers/number_text.h"
#include "plot/core/dots_in_window.h"
#include "plot/core/plot_description.h"
#include "plot/core/plot_record.h"
#include "plot/core/surface_plot.h"
#include "plot/tactile/tactile_sheet.h"
#include "sheet_svg.h"

namespace web {

namespace {
using emscripten::val;

// The page is Italian, as the desktop program's users are.
const platform::NumberConventions& italian() {
    static const platform::NumberConventions conventions = platform::italianNumbers();
    return conventions;
}
std::string italianNumberText(double value) {
    return platform::numberToText(value, italian());
}

platform::Rgb rgbOf(int red, int green, int blue) {
    return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
            static_cast<std::uint8_t>(blue)};
}

val bytesView(const std::vector<std::uint8_t>& bytes) {
    return val(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}
}  // namespace

// What the page asks of either window's drawing: its size in device pixels
// and its pixels, to copy into the window's canvas.
class CanvasWindow {
public:
    // The client area in CSS pixels and the device pixels per CSS pixel.
    void setClientArea(int width, int height, double ratio) {
        canvas_.setClientArea(width, height, ratio);
        area_ = {width, height, ratio};
    }
    int deviceWidth() const { return canvas_.deviceWidth(); }
    int deviceHeight() const { return canvas_.deviceHeight(); }
    // The client area's pixels, valid until the next call into the window.
    val pixels() {
        shown_ = canvas_.clientBytes();
        return bytesView(shown_);
    }
    // The whole pixel buffer, stride() pixels a row, without a copy: valid
    // until the next call into the window.
    val buffer() const {
        const std::size_t size = static_cast<std::size_t>(canvas_.stride()) * canvas_.rows() * 4;
        return val(emscripten::typed_memory_view(size, canvas_.bytes()));
    }
    int stride() const { return canvas_.stride(); }
    // [x, y, width, height] of the device pixels changed since the last call.
    val takeChanged() {
        const PixelCanvas::Rect rect = canvas_.takeChanged();
        val out = val::array();
        out.call<void>("push", rect.x, rect.y, rect.width, rect.height);
        return out;
    }

protected:
    explicit CanvasWindow(platform::Rgb background) : canvas_(background) {}
    PixelCanvas& canvas() { return canvas_; }
    const PixelCanvas& canvas() const { return canvas_; }
    const platform::DrawingArea& area() const { return area_; }

private:
    PixelCanvas canvas_;
    platform::DrawingArea area_;
    std::vector<std::uint8_t> shown_;
};

// The calibration window's figure and its ratio Incr.
class CalibrationWindow : public CanvasWindow {
public:
    CalibrationWindow(int red, int green, int blue) : CanvasWindow(rgbOf(red, green, blue)) {}

    void activate() { state_.activate(canvas()); }
    void scrollChanged(int value) { state_.scrollChanged(value, canvas()); }
    bool accepted() const { return state_.accepted(); }
    double incr() const { return state_.Incr; }
    std::string incrText() const { return italianNumberText(state_.Incr); }
    // "0,71: la figura è una circonferenza" on this canvas.
    std::string spokenValue() const {
        const auto shape =
            calibration::figureShape(state_.Incr, canvas().deviceWidth(), canvas().deviceHeight());
        return calibration::figureDescription(incrText(), shape);
    }

private:
    calibration::Calibration state_;
};

// The plot window's drawing: plots pile up until clear().
class PlotWindow : public CanvasWindow {
public:
    PlotWindow(int red, int green, int blue) : PlotWindow(rgbOf(red, green, blue)) {}

    // One activation from the parameter window's cells; returns the colour
    // number after the plot advanced it (16-bit, as the desktop's).
    int activate(double q, double m, double p, double alfa, double beta, int Codip, double Incr,
                 int Miocolor) {
        const plot::PlotCells cells{q, m, p, alfa, beta};
        auto colour = static_cast<std::int16_t>(Miocolor);
        record_.add({cells, Incr, Codip, colour, area()});
        plot_.setUpProjection(cells);
        plot_.setUpScale(Incr, canvas());
        plot::DotsInWindow<PixelCanvas> target(canvas());
        plot_.CALCOLA(Codip, colour, target);
        facts_.elliptic = Codip == 1;
        facts_.q = italianNumberText(q);
        facts_.m = italianNumberText(m);
        facts_.p = italianNumberText(p);
        facts_.alfa = italianNumberText(alfa);
        facts_.beta = italianNumberText(beta);
        facts_.colourNumber = colour;
        facts_.ordinaryDotsShown = target.ordinaryDotsShown();
        facts_.sectionDotsShown = target.sectionDotsShown();
        return colour;
    }
    std::string description() const {
        return plot::plotDescription(facts_, static_cast<int>(record_.plots().size()));
    }
    void clear() {
        canvas().clear();
        record_.clear();
    }
    int plots() const { return static_cast<int>(record_.plots().size()); }
    // The plots as an SVG drawing of the client area: true discs and lines.
    std::string svg() const { return pictureSvg(record_.picture(area()), background_); }
    // The last plot's sheet in relief, in the braille the page has handed to
    // the module: {svg, description}, or {failure: "table" or "long"} when
    // its braille could not be written; null on an empty window.
    val sheet() const {
        if (record_.empty()) {
            return val::null();
        }
        const plot::RecordedPlot& last = record_.plots().back();
        const plot::SheetFacts facts{last.Codip == 1,
                                     last.cells.PQ,
                                     last.cells.PM,
                                     last.cells.PP,
                                     italianNumberText(last.cells.PQ),
                                     italianNumberText(last.cells.PM),
                                     italianNumberText(last.cells.PP)};
        const plot::BrailleTranslator braille;
        const plot::TactileSheet tactileSheet = plot::buildSheet(facts, braille);
        val out = val::object();
        if (const auto failure = braille.failure()) {
            out.set("failure", *failure == plot::BrailleFailure::TableNotLoaded ? "table" : "long");
            return out;
        }
        out.set("svg", sheetSvg(tactileSheet));
        out.set("description", plot::sheetDescription(facts));
        return out;
    }

private:
    explicit PlotWindow(platform::Rgb background)
        : CanvasWindow(background), background_(background) {}

    platform::Rgb background_;
    plot::SurfacePlot plot_;
    plot::PlotRecord record_;
    plot::PlotFacts facts_;
};

namespace {
// A number, or null when the text is not one.
val readNumber(const std::string& text) {
    const auto number = platform::readNumber(text, italian());
    return number ? val(*number) : val::null();
}

// A plot's dots, 9 bytes each (see DotRecord), as a fresh array.
val plotDots(double q, double m, double p, double alfa, double beta, int Codip, double Incr) {
    const std::vector<std::uint8_t> bytes = plotDotBytes({q, m, p, alfa, beta}, Codip, Incr);
    return val::global("Uint8Array").new_(bytesView(bytes));
}
}  // namespace

EMSCRIPTEN_BINDINGS(paraboloide) {
    using namespace emscripten;
    class_<CanvasWindow>("CanvasWindow")
        .function("setClientArea", &CanvasWindow::setClientArea)
        .function("deviceWidth", &CanvasWindow::deviceWidth)
        .function("deviceHeight", &CanvasWindow::deviceHeight)
        .function("pixels", &CanvasWindow::pixels)
        .function("buffer", &CanvasWindow::buffer)
        .function("stride", &CanvasWindow::stride)
        .function("takeChanged", &CanvasWindow::takeChanged);
    class_<CalibrationWindow, base<CanvasWindow>>("CalibrationWindow")
        .constructor<int, int, int>()
        .function("activate", &CalibrationWindow::activate)
        .function("scrollChanged", &CalibrationWindow::scrollChanged)
        .function("accepted", &CalibrationWindow::accepted)
        .function("incr", &CalibrationWindow::incr)
        .function("incrText", &CalibrationWindow::incrText)
        .function("spokenValue", &CalibrationWindow::spokenValue);
    class_<PlotWindow, base<CanvasWindow>>("PlotWindow")
        .constructor<int, int, int>()
        .function("activate", &PlotWindow::activate)
        .function("description", &PlotWindow::description)
        .function("clear", &PlotWindow::clear)
        .function("plots", &PlotWindow::plots)
        .function("svg", &PlotWindow::svg)
        .function("sheet", &PlotWindow::sheet);
    function("readNumber", &readNumber);
    function("numberText", &italianNumberText);
    function("clearedDescription", &plot::clearedDescription);
    function("plotDots", &plotDots);
}

}  // namespace web
