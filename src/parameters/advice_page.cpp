// SPDX-License-Identifier: GPL-3.0-or-later
#include "advice_page.h"

namespace parameters {

using typesetting::Page;
using typesetting::PageLine;
using typesetting::Span;
using typesetting::TextSpan;
using typesetting::TextStyle;

namespace {

// Composes the advice shown in the parameter window as five text lines on fixed baselines, all in
// the body style but for one red phrase. The helpers supply that style, the zero indent and the
// flag that ends a paragraph. The first line is written out in full because its sentence runs on
// into the second, so its flag is false.
const QString kCourier = QStringLiteral("Courier New");
const TextStyle kBody{kCourier, 12.0};
// Red like the instruction above the parameter fields, whose words the phrase repeats.
const TextStyle kEmphasis{kCourier, 12.0, false, QColor(255, 0, 0)};

constexpr QSize kSizeTwips(10778, 2415);
constexpr double kLeftMarginTwips = 60.0;

TextSpan body(const QString& text) {
    return {text, kBody};
}

PageLine line(int baselineTwips, std::vector<Span> spans) {
    return {baselineTwips, std::move(spans), 0.0, true};
}

}  // namespace

Page advicePage() {
    // Baselines must grow down the list; these lie 266 or 288 twips apart.
    std::vector<PageLine> lines{
        {199,
         {body(QStringLiteral(
             "I valori PROSPETTICI ASSONOMETRICI sono quelli che danno movimento alla"))},
         0.0,
         false},
        line(487, {body(QStringLiteral(
                      "figura: ma possono essere variati per migliorare la prospettiva."))}),
        // 20, 10 and 30 are the values the fields q, m and p start with.
        line(753, {body(QStringLiteral("Provare con ")),
                   TextSpan{QStringLiteral("VALORI DELLE COSTANTI"), kEmphasis},
                   body(QStringLiteral(" segnati 20-10-30 e poi cambiare."))}),
        line(1019, {body(QStringLiteral("Il Parametro (p) è la massima altezza di z."))}),
        line(1307,
             {body(QStringLiteral("La longitudine è la larghezza.  La latitudine è l’altezza"))}),
    };
    return Page(QStringLiteral("Consigli sui valori da impostare"), kSizeTwips, kLeftMarginTwips,
                std::move(lines));
}

}  // namespace parameters
