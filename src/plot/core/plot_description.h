// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace plot {

// What one plot drew, as the screen reader is told it: the figure, the five
// values as the parameter window shows them, the palette entry of its
// ordinary dots, and which kinds of dot landed inside the window.
struct PlotFacts {
    bool elliptic = true;  // the figure choice was the ellipse
    std::string q, m, p, alfa, beta;
    int colourNumber = 1;
    // A plot can draw nothing there: every sample clipped, or no finite one.
    bool ordinaryDotsShown = true;
    bool sectionDotsShown = true;
};

// The colour of a plot's ordinary dots, in agreement with "punti": "neri",
// "blu scuro", "grigi". Numbers outside 0..15 name the entry the drawing
// uses for them (the number modulo 16).
std::string dotsColour(int paletteNumber);

// Values named for the ear and the eye: "q = 2,5; m = 1,5; p = 30". The
// semicolon keeps the list apart from the decimal commas of the values.
using NamedValue = std::pair<std::string_view, std::string>;
std::string namedValues(std::initializer_list<NamedValue> values);

// "Paraboloide ellittico: q = 20; m = 10; p = 30; alfa = 45°; beta = 45°.
// Punti blu scuro, sezioni principali in rosso. 1 grafico nella finestra." UTF-8.
std::string plotDescription(const PlotFacts& facts, int plotsOnWindow);

// After "Cancella e riprendi".
std::string clearedDescription();

}  // namespace plot
