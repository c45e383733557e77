// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "formula_box.h"
#include "formula_row.h"
#include "math_style.h"

namespace typesetting {

// The vocabulary in which the formulas are written: each call builds one
// box in the course's style, so a formula reads as a short expression.
class FormulaBuilder {
public:
    explicit FormulaBuilder(MathStyle style = MathStyle::course());

    const MathStyle& style() const { return style_; }

    BoxPtr letters(const QString& text) const;  // italic: x, y, z, m, q, O, A
    BoxPtr upright(const QString& text) const;  // digits, "cos", parentheses
    BoxPtr beta() const;                        // β, italic from "Symbol"
    BoxPtr plusMinus() const;                   // ±, with room either side
    BoxPtr equals() const;                      // =, with room either side
    Space thin() const { return {style_.thinSpace}; }

    BoxPtr squared(BoxPtr base) const;  // base with the exponent 2
    BoxPtr indexed(BoxPtr base, const QString& digits) const;
    BoxPtr indexedByLetters(BoxPtr base, const QString& letters) const;

    BoxPtr row(std::vector<FormulaRow::Item> items) const;
    BoxPtr over(BoxPtr numerator, BoxPtr denominator) const;
    BoxPtr root(BoxPtr radicand) const;
    BoxPtr parenthesized(BoxPtr body) const;      // parentheses of the text size
    BoxPtr tallParenthesized(BoxPtr body) const;  // grown around the body
    BoxPtr overlined(BoxPtr body) const;

private:
    BoxPtr sign(const QString& text, double room) const;

    MathStyle style_;
};

}  // namespace typesetting
