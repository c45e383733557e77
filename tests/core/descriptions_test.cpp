// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the calibration figure and of a plot,
// built with no Qt from the core's own drawing and number text.
#include <cstdint>
#include <string>

#include "calibration/calibration.h"
#include "calibration/calibration_description.h"
#include "check.h"
#include "pixels.h"
#include "platform/numbers/number_text.h"
#include "plot/core/dots_in_window.h"
#include "plot/core/plot_description.h"
#include "plot/core/surface_plot.h"

namespace {
const platform::NumberConventions kItalian = platform::italianNumbers();

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

// 300 / 400 is 0.75, which bar value 12 gives exactly: 0.51 + 12 * 0.02. The two ends of the bar,
// 0.53 and 1.11, fall on either side of it, so the three rows reach all three shapes.
CORE_TEST(calibrationFigureAsSpoken) {
    // The bar's positions on a 400 x 300 device area: round at 0,75.
    const struct {
        int bar;
        const char* said;
    } rows[] = {
        {12, "0,75: la figura è una circonferenza"},
        {1, "0,53: la figura è più alta che larga"},
        {30, "1,11: la figura è più larga che alta"},
    };
    for (const auto& r : rows) {
        const check::Row row(r.said);
        const double incr = calibration::Calibration::incrForScrollValue(r.bar);
        const auto shape = calibration::figureShape(incr, 400, 300);
        CHECK_EQ(calibration::figureDescription(platform::numberToText(incr, kItalian), shape),
                 std::string(r.said));
    }
}

// Each row is really drawn: the plot goes through a window that notes whether ordinary and section
// dots landed in the visible area, and those two answers, with the cells turned into text, become
// the facts the sentence is built from. A change in the drawing can thus change what is spoken.
CORE_TEST(plotAsSpoken) {
    const struct {
        const char* name;
        plot::PlotCells cells;
        // 1 stands for the elliptic paraboloid and 2 for the hyperbolic one; the facts below
        // derive their elliptic flag from it.
        int Codip;
        bool ordinary, sections;
        const char* figure;
    } rows[] = {
        {"ellipse", {2.5, 1.5, 0.5, 45, -30}, 1, true, true, "Paraboloide ellittico"},
        {"hyperbola", {20, 10, 30, 45, 45}, 2, true, true, "Paraboloide iperbolico"},
        {"nothing finite", {0, 0, 30, 45, 45}, 1, false, false, "Paraboloide ellittico"},
    };
    for (const auto& r : rows) {
        const check::Row row(r.name);
        // The area has the ratio passed to activate below: 280 / 400 = 0.7. Pixels, window and
        // surface are made anew for each row, so dots seen in one row cannot count for the next.
        check::Pixels pixels(400, 280, 1.0);
        plot::DotsInWindow<platform::PixelTarget> window(pixels.target);
        plot::SurfacePlot surface;
        std::int16_t Miocolor = 0;
        surface.activate(r.cells, 0.7, r.Codip, Miocolor, window);
        // Checked before the facts are filled, so that a wrong sentence can be told from a plot
        // whose dots fell elsewhere.
        CHECK_EQ(window.ordinaryDotsShown(), r.ordinary);
        CHECK_EQ(window.sectionDotsShown(), r.sections);
        plot::PlotFacts facts;
        facts.elliptic = r.Codip == 1;
        facts.q = platform::numberToText(r.cells.PQ, kItalian);
        facts.m = platform::numberToText(r.cells.PM, kItalian);
        facts.p = platform::numberToText(r.cells.PP, kItalian);
        facts.alfa = platform::numberToText(r.cells.AA, kItalian);
        facts.beta = platform::numberToText(r.cells.AB, kItalian);
        facts.ordinaryDotsShown = window.ordinaryDotsShown();
        facts.sectionDotsShown = window.sectionDotsShown();
        const std::string said = plot::plotDescription(facts, 1);
        // Searching backwards from position 0 can match only at the very start, so the sentence
        // must open with the figure's name.
        CHECK(said.rfind(r.figure, 0) == 0);
        // The values as the parameter window shows them, decimal commas.
        for (const std::string& value : {facts.q, facts.m, facts.p, facts.alfa, facts.beta}) {
            CHECK(contains(said, value));
        }
        // The ellipse row is the one that tests this: its 2.5 and 0.5 must come out as 2,5 and
        // 0,5.
        CHECK(!contains(said, "2.5") && !contains(said, "0.5"));
        // Compared as equal truth values, so it holds both ways: the phrase must appear when
        // neither kind of dot is shown, as in the last row, and must be absent as soon as one kind
        // is.
        CHECK_EQ(contains(said, "Nessun punto"), !r.ordinary && !r.sections);
    }
}

CORE_TEST_MAIN()
