// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration figure and the plot window's pixels drawn with no Qt:
// the same pixels as the desktop's image surface drew when its lines went
// through QPainter (digests taken from it, on a white background).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calibration/calibration.h"
#include "calibration/calibration_description.h"
#include "check.h"
#include "pixels.h"
#include "platform/drawing/palette.h"
#include "plot/core/surface_plot.h"

CORE_TEST(calibrationFigureHasTheDesktopsPixels) {
    const struct {
        double ratio;
        const char* digest;
    } rows[] = {
        {1.0, "0e6ef55f1dff13c90f15d8a4955b3aa58b2f38f1e77385f574de5c6dcc0e61f3"},
        {1.5, "5b15e76b770485c4123902ad6181c0d814a4067f4da534a2aceee70afe806d45"},
        {2.0, "f0e193c15d6ad2723e07d240694964e21e15df2282232b854727a0ddf640027e"},
    };
    for (const auto& r : rows) {
        const check::Row row("ratio " + std::to_string(r.ratio));
        // Activation, then the bar at 12: Incr 0.75, a circle on 400 x 300.
        check::Pixels pixels(400, 300, r.ratio);
        calibration::Calibration figure;
        figure.activate(pixels.target);
        figure.scrollChanged(12, pixels.target);
        CHECK_EQ(pixels.digest(), std::string(r.digest));
    }
}

CORE_TEST(calibrationFigureIsRoundAtTheRightIncr) {
    for (double ratio : {1.0, 2.0}) {
        const check::Row row("ratio " + std::to_string(ratio));
        // The figure alone at Incr 0.75, the round one on 400 x 300.
        check::Pixels pixels(400, 300, ratio);
        calibration::Calibration figure;
        figure.Incr = calibration::Calibration::incrForScrollValue(12);
        figure.COORDINATE(pixels.target);
        CHECK(calibration::figureShape(figure.Incr, pixels.width(), pixels.height()) ==
              calibration::FigureShape::Circle);
        // The circle's dots span as many pixels across as down, around the
        // point where the black axes cross.
        const std::uint32_t red =
            platform::paletteColour(calibration::Calibration::kCircleColour).argb();
        const std::uint32_t black = platform::kBlack.argb();
        int left = pixels.width(), right = -1, top = pixels.height(), bottom = -1;
        int axisX = -1, axisY = -1;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                if (pixels.at(x, y) == red) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            axisY = pixels.at(1, y) == black ? y : axisY;
        }
        for (int x = 0; x < pixels.width(); ++x) {
            axisX = pixels.at(x, 1) == black ? x : axisX;
        }
        CHECK(right > left);
        CHECK(std::abs((right - left) - (bottom - top)) <= 1);
        CHECK(std::abs((left + right) / 2 - axisX) <= 1);
        CHECK(std::abs((top + bottom) / 2 - axisY) <= 1);
        // Where the figure puts its centre: 20000 units right of the middle.
        const double across = pixels.width() / double(calibration::Calibration::kScaleWidth);
        CHECK(std::abs(figure.CX * across - axisX) <= 1);
    }
}

CORE_TEST(plotHasTheDesktopsPixels) {
    const struct {
        double ratio;
        int Codip;
        const char* digest;
    } rows[] = {
        {1.0, 1, "98bcae0e6c2f1f5771423c255ac83a781a40fe22e2e9720d5f48dfee9359fb13"},
        {1.0, 2, "04e6170e96d96be3113eadd267aa3704ce1f442711f65eae393b778d1a7b6e8a"},
        {1.5, 1, "2e88a36b207eba4d37ca2e6803bf925ce1e72a7ea329f251514a2120333bbba2"},
        {1.5, 2, "9a801a859a861723fbf28606e75d44b1af4fb9fcbf7305bda370998a1280e9bf"},
        {2.0, 1, "7cb6912af972d23b56ceea6e07141d0239658b5d4c3031f9a9159f0c5a64f46b"},
        {2.0, 2, "ab27b98e270b688f4d6f73a8a73843fe29f4ffef4a9c289366294126ae7085d6"},
    };
    for (const auto& r : rows) {
        const check::Row row("ratio " + std::to_string(r.ratio) + ", Codip " +
                             std::to_string(r.Codip));
        // The first plot of the default values on a 400 x 280 client area.
        check::Pixels pixels(400, 280, r.ratio);
        plot::SurfacePlot surface;
        std::int16_t Miocolor = 0;
        surface.activate({20, 10, 30, 45, 45}, 0.7, r.Codip, Miocolor, pixels.target);
        CHECK_EQ(pixels.digest(), std::string(r.digest));
    }
}

CORE_TEST_MAIN()
