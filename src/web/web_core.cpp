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

// The whole pixel buffer, stride() pixels a row, without a copy: valid until
// the next call into the window.
val bufferOf(const PixelCanvas& canvas) {
    const std::size_t size = static_cast<std::size_t>(canvas.stride()) * canvas.rows() * 4;
    return val(emscripten::typed_memory_view(size, canvas.bytes()));
}

val changedOf(PixelCanvas& canvas) {
    const PixelCanvas::Rect rect = canvas.takeChanged();
    val out = val::array();
    out.call<void>("push", rect.x, rect.y, rect.width, rect.height);
    return out;
}
}  // namespace

// The calibration window's figure and its ratio Incr.
class CalibrationWindow {
public:
    CalibrationWindow(int red, int green, int blue) : canvas_(rgbOf(red, green, blue)) {}

    void setClientArea(int width, int height, double ratio) {
        canvas_.setClientArea(width, height, ratio);
    }
    void activate() { state_.activate(canvas_); }
    void scrollChanged(int value) { state_.scrollChanged(value, canvas_); }
    bool accepted() const { return state_.accepted(); }
    double incr() const { return state_.Incr; }
    std::string incrText() const { return italianNumberText(state_.Incr); }
    // "0,71: la figura è una circonferenza" on this canvas.
    std::string spokenValue() const {
        const auto shape =
            calibration::figureShape(state_.Incr, canvas_.deviceWidth(), canvas_.deviceHeight());
        return calibration::figureDescription(incrText(), shape);
    }
    int deviceWidth() const { return canvas_.deviceWidth(); }
    int deviceHeight() const { return canvas_.deviceHeight(); }
    // The client area's pixels, valid until the next call into the window.
    val pixels() {
        shown_ = canvas_.clientBytes();
        return bytesView(shown_);
    }
    val buffer() const { return bufferOf(canvas_); }
    int stride() const { return canvas_.stride(); }
    val takeChanged() { return changedOf(canvas_); }

private:
    calibration::Calibration state_;
    PixelCanvas canvas_;
    std::vector<std::uint8_t> shown_;
};

// The plot window's drawing: plots pile up until clear().
class PlotWindow {
public:
    PlotWindow(int red, int green, int blue)
        : background_(rgbOf(red, green, blue)), canvas_(background_) {}

    void setClientArea(int width, int height, double ratio) {
        canvas_.setClientArea(width, height, ratio);
        area_ = {width, height, ratio};
    }

    // One activation from the parameter window's cells; returns the colour
    // number after the plot advanced it (16-bit, as the desktop's).
    int activate(double q, double m, double p, double alfa, double beta, int Codip, double Incr,
                 int Miocolor) {
        const plot::PlotCells cells{q, m, p, alfa, beta};
        auto colour = static_cast<std::int16_t>(Miocolor);
        record_.add({cells, Incr, Codip, colour, area_});
        plot_.setUpProjection(cells);
        plot_.setUpScale(Incr, canvas_);
        plot::DotsInWindow<PixelCanvas> target(canvas_);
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
        canvas_.clear();
        record_.clear();
    }
    int plots() const { return static_cast<int>(record_.plots().size()); }
    int deviceWidth() const { return canvas_.deviceWidth(); }
    int deviceHeight() const { return canvas_.deviceHeight(); }
    val pixels() {
        shown_ = canvas_.clientBytes();
        return bytesView(shown_);
    }
    val buffer() const { return bufferOf(canvas_); }
    int stride() const { return canvas_.stride(); }
    val takeChanged() { return changedOf(canvas_); }
    // The plots as an SVG drawing of the client area: true discs and lines.
    std::string svg() const { return pictureSvg(record_.picture(area_), background_); }

private:
    platform::Rgb background_;
    PixelCanvas canvas_;
    platform::DrawingArea area_;
    plot::SurfacePlot plot_;
    plot::PlotRecord record_;
    plot::PlotFacts facts_;
    std::vector<std::uint8_t> shown_;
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
    class_<CalibrationWindow>("CalibrationWindow")
        .constructor<int, int, int>()
        .function("setClientArea", &CalibrationWindow::setClientArea)
        .function("activate", &CalibrationWindow::activate)
        .function("scrollChanged", &CalibrationWindow::scrollChanged)
        .function("accepted", &CalibrationWindow::accepted)
        .function("incr", &CalibrationWindow::incr)
        .function("incrText", &CalibrationWindow::incrText)
        .function("spokenValue", &CalibrationWindow::spokenValue)
        .function("deviceWidth", &CalibrationWindow::deviceWidth)
        .function("deviceHeight", &CalibrationWindow::deviceHeight)
        .function("pixels", &CalibrationWindow::pixels)
        .function("buffer", &CalibrationWindow::buffer)
        .function("stride", &CalibrationWindow::stride)
        .function("takeChanged", &CalibrationWindow::takeChanged);
    class_<PlotWindow>("PlotWindow")
        .constructor<int, int, int>()
        .function("setClientArea", &PlotWindow::setClientArea)
        .function("activate", &PlotWindow::activate)
        .function("description", &PlotWindow::description)
        .function("clear", &PlotWindow::clear)
        .function("plots", &PlotWindow::plots)
        .function("deviceWidth", &PlotWindow::deviceWidth)
        .function("deviceHeight", &PlotWindow::deviceHeight)
        .function("pixels", &PlotWindow::pixels)
        .function("buffer", &PlotWindow::buffer)
        .function("stride", &PlotWindow::stride)
        .function("takeChanged", &PlotWindow::takeChanged)
        .function("svg", &PlotWindow::svg);
    function("readNumber", &readNumber);
    function("numberText", &italianNumberText);
    function("clearedDescription", &plot::clearedDescription);
    function("plotDots", &plotDots);
}

}  // namespace web
