/*
 * Composes Italian sentences about the plot window from values already formatted as text, so only
 * the plot count is converted here.
 */
#include "plot_description.h"

#include <array>

namespace plot {

namespace {
// In the order of the palette's sixteen entries.
constexpr std::array<const char*, 16> kColourNames{
    "nero",        "blu scuro",     "verde scuro", "verde acqua", "rosso scuro", "viola",
    "verde oliva", "grigio chiaro", "grigio",      "blu",         "verde",       "azzurro",
    "rosso",       "magenta",       "giallo",      "bianco",
};
}  // namespace

std::string colourName(int paletteNumber) {
    // C++ remainders keep the dividend's sign, so the first one spans -15 to 15; adding 16 and
    // reducing again keeps the index in bounds: -1 gives 15 (bianco), 17 gives 1 (blu scuro).
    const int entry = ((paletteNumber % 16) + 16) % 16;
    return kColourNames[static_cast<std::size_t>(entry)];
}

std::string plotDescription(const PlotFacts& facts, int plotsOnWindow) {
    std::string text = facts.elliptic ? "Paraboloide ellittico" : "Paraboloide iperbolico";
    text += ", q " + facts.q + ", m " + facts.m + ", p " + facts.p + ", alfa " + facts.alfa +
            ", beta " + facts.beta + ", punti " + colourName(facts.colourNumber) +
            ", sezioni principali in rosso. ";
    // Only exactly 1 takes the singular; 0 reads "0 grafici".
    text += std::to_string(plotsOnWindow) + (plotsOnWindow == 1 ? " grafico" : " grafici") +
            " sulla finestra.";
    return text;
}

std::string clearedDescription() {
    return "Finestra del grafico cancellata: nessun grafico.";
}

}  // namespace plot
