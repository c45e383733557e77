// SPDX-License-Identifier: GPL-3.0-or-later
#include "math_style.h"

#include "outline_bounds.h"

#include "platform/drawing/twips.h"
#include "platform/widgets/fonts.h"

namespace typesetting {

namespace {

// Builds the one set of faces and distances that the formula boxes share. The faces come first
// because the axis and the x-height are measured from their outlines; the other distances are
// fractions of the em, so they scale with the 12 pt size.
const QString kTimes = QStringLiteral("Times New Roman");
const QString kSymbol = QStringLiteral("Symbol");
constexpr double kPoints = 12.0;
constexpr double kScriptPoints = 7.0;

}  // namespace

MathStyle MathStyle::course() {
    MathStyle s;
    s.upright = platform::fontNamed(kTimes, kPoints);
    s.italic = platform::fontNamed(kTimes, kPoints, false, true);
    s.symbol = platform::fontNamed(kSymbol, kPoints);
    s.symbolItalic = platform::fontNamed(kSymbol, kPoints, false, true);
    s.scriptUpright = platform::fontNamed(kTimes, kScriptPoints);
    s.scriptItalic = platform::fontNamed(kTimes, kScriptPoints, false, true);

    const double em = platform::pointsToPixels(kPoints);
    s.em = em;
    // Outline coordinates grow downwards, so heights above the baseline need their sign turned: an
    // equals sign with ink from -7 to -3 has its centre at -5 and gives an axis of 5.
    s.axis = -outlineBounds(s.symbol, QStringLiteral("=")).center().y();
    s.xHeight = -outlineBounds(s.italic, QStringLiteral("x")).top();
    // At 96 dpi the em is 16 px, which makes the rule 0.8 px thick.
    s.rule = 0.05 * em;

    s.fractionGap = 0.15 * em;
    s.fractionSide = 0.08 * em;
    s.radicalGap = 0.12 * em;
    s.overbarGap = 0.1 * em;

    s.superscriptRaise = 0.4 * em;
    s.superscriptDrop = 0.25 * em;
    s.subscriptLower = 0.2 * em;
    s.subscriptDrop = 0.05 * em;
    s.scriptSpace = 0.05 * em;

    s.thinSpace = em / 6.0;
    s.mediumSpace = em * 4.0 / 18.0;
    s.thickSpace = em * 5.0 / 18.0;
    return s;
}

}  // namespace typesetting
