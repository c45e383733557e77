// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_description.h"

#include <array>

namespace plot {

namespace {
// In the order of the palette's sixteen entries, as they follow "Punti": the
// simple colours agree with it, the compound ones and blu, viola, ciano and
// magenta do not change.
constexpr std::array<const char*, 16> kDotsColours{
    "neri",        "blu scuro",     "verde scuro", "verde acqua", "rosso scuro", "viola",
    "verde oliva", "grigio chiaro", "grigi",       "blu",         "verdi",       "ciano",
    "rossi",       "magenta",       "gialli",      "bianchi",
};

std::string dotsShown(const PlotFacts& facts) {
    // The hyperbola has a single principal section, the ellipse two.
    const char* sections =
        facts.elliptic ? "sezioni principali in rosso" : "sezione principale in rosso";
    if (facts.ordinaryDotsShown && facts.sectionDotsShown) {
        return "Punti " + dotsColour(facts.colourNumber) + ", " + sections;
    }
    if (facts.ordinaryDotsShown) {
        return "Punti " + dotsColour(facts.colourNumber);
    }
    if (facts.sectionDotsShown) {
        return std::string(facts.elliptic ? "Solo le " : "Solo la ") + sections;
    }
    return "Nessun punto nella finestra";
}
}  // namespace

std::string dotsColour(int paletteNumber) {
    const int entry = ((paletteNumber % 16) + 16) % 16;
    return kDotsColours[static_cast<std::size_t>(entry)];
}

std::string namedValues(std::initializer_list<NamedValue> values) {
    std::string text;
    for (const auto& [name, value] : values) {
        if (!text.empty()) {
            text += "; ";
        }
        text.append(name).append(" = ").append(value);
    }
    return text;
}

std::string plotDescription(const PlotFacts& facts, int plotsOnWindow) {
    std::string text = facts.elliptic ? "Paraboloide ellittico: " : "Paraboloide iperbolico: ";
    text += namedValues({{"q", facts.q},
                         {"m", facts.m},
                         {"p", facts.p},
                         {"alfa", facts.alfa + "°"},
                         {"beta", facts.beta + "°"}});
    text += ". " + dotsShown(facts) + ". ";
    text += std::to_string(plotsOnWindow) + (plotsOnWindow == 1 ? " grafico" : " grafici") +
            " nella finestra.";
    return text;
}

std::string clearedDescription() {
    return "Finestra del grafico cancellata: nessun grafico.";
}

}  // namespace plot
