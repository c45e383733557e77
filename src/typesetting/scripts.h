// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formula_box.h"
#include "math_style.h"

namespace typesetting {

// A base with a superscript (an exponent), a subscript (an index), or both.
// On a single run of letters the scripts sit at fixed heights, so that m²
// and q² match across a formula; on a built-up base such as a parenthesised
// fraction the exponent rides near its top.
class Scripts final : public Box {
public:
    // `superscript` or `subscript` may be null, not both.
    Scripts(BoxPtr base, BoxPtr superscript, BoxPtr subscript, const MathStyle& style);

    void paint(QPainter& painter, QPointF origin) const override;
    void collectParts(QPointF origin, FormulaParts& parts) const override;

private:
    void placeSuperscript(const MathStyle& style);
    void placeSubscript(const MathStyle& style);
    void separateScripts(const MathStyle& style);

    BoxPtr base_;
    BoxPtr superscript_;
    BoxPtr subscript_;
    double superscriptX_ = 0.0;
    double subscriptX_ = 0.0;
    double raise_ = 0.0;  // of the superscript's baseline
    double lower_ = 0.0;  // of the subscript's baseline
};

}  // namespace typesetting
