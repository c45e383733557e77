#pragma once

#include <string>

namespace plot {

// What one plot drew, as the screen reader is told it: the figure, the five
// values as the parameter window shows them, and the palette entry of its
// ordinary dots.
struct PlotFacts {
    bool elliptic = true;  // the figure choice was the ellipse
    std::string q, m, p, alfa, beta;
    int colourNumber = 1;
};

// The Italian name of a palette entry; numbers outside 0..15 name the entry
// the drawing uses for them (the number modulo 16).
std::string colourName(int paletteNumber);

// "Paraboloide ellittico, q 20, m 10, p 30, alfa 45, beta 45, punti blu
// scuro, sezioni principali in rosso. 1 grafico sulla finestra." UTF-8.
std::string plotDescription(const PlotFacts& facts, int plotsOnWindow);

// After "Cancella e riprendi".
std::string clearedDescription();

}  // namespace plot
