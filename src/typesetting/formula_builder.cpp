// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula_builder.h"

#include "fraction.h"
#include "glyph_run.h"
#include "overbar.h"
#include "radical.h"
#include "scripts.h"
#include "tall_parentheses.h"

namespace typesetting {

// Turns short calls into a tree of boxes, with glyph runs as leaves and rows, scripts, fractions,
// radicals, bars and parentheses around finished boxes. A formula is built from the inside out:
// rows, fractions, radicals and overbars measure their children while being constructed, so a
// child must be a complete, non-null box by then. The builder holds nothing but the style and its
// building methods are const, so one builder can serve many formulas.
FormulaBuilder::FormulaBuilder(MathStyle style) : style_(std::move(style)) {}

BoxPtr FormulaBuilder::letters(const QString& text) const {
    return std::make_shared<GlyphRun>(text, style_.italic);
}

BoxPtr FormulaBuilder::upright(const QString& text) const {
    return std::make_shared<GlyphRun>(text, style_.upright);
}

BoxPtr FormulaBuilder::beta() const {
    return std::make_shared<GlyphRun>(QStringLiteral("β"), style_.symbolItalic);
}

// The room belongs to the returned row, so the sign keeps it wherever it is placed. With the
// course's em of 16 px, ± gets 16 * 4 / 18, about 3.56 px, on each side and = gets 16 * 5 / 18,
// about 4.44 px.
BoxPtr FormulaBuilder::sign(const QString& text, double room) const {
    return row({Space{room}, std::make_shared<GlyphRun>(text, style_.symbol), Space{room}});
}

BoxPtr FormulaBuilder::plusMinus() const {
    return sign(QStringLiteral("±"), style_.mediumSpace);
}

BoxPtr FormulaBuilder::equals() const {
    return sign(QStringLiteral("="), style_.thickSpace);
}

// Scripts takes the exponent as its second argument and the index as its third; nullptr stands for
// the one that is absent.
BoxPtr FormulaBuilder::squared(BoxPtr base) const {
    const BoxPtr two = std::make_shared<GlyphRun>(QStringLiteral("2"), style_.scriptUpright);
    return std::make_shared<Scripts>(std::move(base), two, nullptr, style_);
}

BoxPtr FormulaBuilder::indexed(BoxPtr base, const QString& digits) const {
    const BoxPtr index = std::make_shared<GlyphRun>(digits, style_.scriptUpright);
    return std::make_shared<Scripts>(std::move(base), nullptr, index, style_);
}

BoxPtr FormulaBuilder::indexedByLetters(BoxPtr base, const QString& letters) const {
    const BoxPtr index = std::make_shared<GlyphRun>(letters, style_.scriptItalic);
    return std::make_shared<Scripts>(std::move(base), nullptr, index, style_);
}

BoxPtr FormulaBuilder::row(std::vector<FormulaRow::Item> items) const {
    return std::make_shared<FormulaRow>(std::move(items));
}

BoxPtr FormulaBuilder::over(BoxPtr numerator, BoxPtr denominator) const {
    return std::make_shared<Fraction>(std::move(numerator), std::move(denominator), style_);
}

BoxPtr FormulaBuilder::root(BoxPtr radicand) const {
    return std::make_shared<Radical>(std::move(radicand), style_);
}

BoxPtr FormulaBuilder::parenthesized(BoxPtr body) const {
    return row({upright(QStringLiteral("(")), std::move(body), upright(QStringLiteral(")"))});
}

BoxPtr FormulaBuilder::tallParenthesized(BoxPtr body) const {
    return std::make_shared<TallParentheses>(std::move(body), style_);
}

BoxPtr FormulaBuilder::overlined(BoxPtr body) const {
    return std::make_shared<Overbar>(std::move(body), style_);
}

}  // namespace typesetting
