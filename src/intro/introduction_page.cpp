// SPDX-License-Identifier: GPL-3.0-or-later
#include "introduction_page.h"

#include "formulas.h"
#include "typesetting/formula_builder.h"

namespace intro {

using typesetting::Formula;
using typesetting::FormulaBuilder;
using typesetting::FormulaSpan;
using typesetting::Page;
using typesetting::PageLine;
using typesetting::Span;
using typesetting::TabSpan;
using typesetting::TextSpan;
using typesetting::TextStyle;

namespace {

// Composes the introduction page as a list of lines, each made of text, tab and formula spans on a
// fixed baseline. All lines but the heading come from the small helpers, which fill in the zero
// indent and the flag that tells whether the paragraph ends there. introductionPage builds the
// formulas at each call, sets them among the text and moves the lines into the page it returns.
const QString kCourier = QStringLiteral("Courier New");
// The styles are built from kCourier, which must stay above them: constants of one file are
// initialized from top to bottom.
const TextStyle kBody{kCourier, 12.0};
const TextStyle kHeading{kCourier, 18.0};
const TextStyle kMarker{kCourier, 14.0, true};  // "*)", referred to further down

constexpr QSize kSizeTwips(10208, 7841);
constexpr double kLeftMarginTwips = 60.0;
// An inch is 25.4 mm or 1440 twips, so the indent comes to about 623.6 twips.
constexpr double kHeadingIndentTwips = 11.0 / 25.4 * 1440.0;  // 11 mm

TextSpan body(const QString& text) {
    return {text, kBody};
}

PageLine emptyLine(int baselineTwips) {
    return {baselineTwips, {}, 0.0, true};
}

PageLine line(int baselineTwips, std::vector<Span> spans) {
    return {baselineTwips, std::move(spans), 0.0, true};
}

// The paragraph goes on in the line below.
PageLine brokenLine(int baselineTwips, std::vector<Span> spans) {
    return {baselineTwips, std::move(spans), 0.0, false};
}

}  // namespace

Page introductionPage() {
    const std::array<Formula, 6> formulas = introductionFormulas(FormulaBuilder());
    // Takes a formula's number on the page, 1 to 6, and turns it into an index: formula(5) is
    // formulas[4]. The index is not checked, so callers must keep to that range.
    const auto formula = [&formulas](int number) {
        return FormulaSpan{number, formulas[static_cast<std::size_t>(number - 1)]};
    };
    const TabSpan tab;

    // Baselines are absolute and grow down the page, so making room for another line means
    // shifting those below by hand. Plain text lines lie 285 to 288 twips apart, as from 5257 to
    // 5542; lines with formulas need more, such as the 574 from 1220 to 1794.
    std::vector<PageLine> lines{
        emptyLine(217),
        {611,
         {TextSpan{QStringLiteral("PARABOLOIDE NELLO SPAZIO"), kHeading},
          TextSpan{QStringLiteral(" (cap. Quadriche)"), kHeading}},
         kHeadingIndentTwips,
         true},
        emptyLine(935),
        line(1220, {body(QStringLiteral("I°) Sia la quadrica detta PARABOLOIDE:"))}),
        line(1794, {formula(1), body(QStringLiteral(" ")), tab, tab, formula(2)}),
        line(2327, {body(QStringLiteral("sviluppiamola secondo quanto appreso:"))}),
        line(2837, {formula(3), body(QStringLiteral("     ")), formula(4)}),
        line(3554,
             {body(QStringLiteral("ed infine ")), tab, tab, TextSpan{QStringLiteral("*)"), kMarker},
              body(QStringLiteral(" ")), formula(5)}),
        brokenLine(4171,
                   {body(QStringLiteral(
                       "In un esempio sulle curve piane (cap. Coniche) avevamo ottenuto che"))}),
        // The apostrophes are typographic; only the first is followed by a space.
        brokenLine(4641, {formula(6),
                          body(QStringLiteral(" rappresentava l’ ELLISSE con + e l’IPERBOLE"))}),
        line(5257, {body(QStringLiteral("con il -; cioè una Eq. Polare in forma Parametrica."))}),
        brokenLine(5542,
                   {body(QStringLiteral(
                       "Tale Quadrica *) è chiamata Paraboloide ellittico se il denominatore"))}),
        // A hyphen above ("con il -;"), an en dash here.
        line(5830, {body(QStringLiteral("ha + e iperbolico se –."))}),
        emptyLine(6116),
        emptyLine(6402),
        emptyLine(6688),
        emptyLine(6974),
        emptyLine(7260),
        emptyLine(7546),
    };
    return Page(QStringLiteral("Introduzione: paraboloide nello spazio"), kSizeTwips,
                kLeftMarginTwips, std::move(lines));
}

}  // namespace intro
