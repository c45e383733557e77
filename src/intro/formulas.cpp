// SPDX-License-Identifier: GPL-3.0-or-later
#include "formulas.h"

#include "typesetting/formula_builder.h"

namespace intro {

using typesetting::BoxPtr;
using typesetting::Formula;
using typesetting::FormulaBuilder;

namespace {

// Builds the six introduction formulas, each as a pair: the boxes to draw and an Italian sentence
// that says the same in words. Small helpers return the boxes of the parts that recur, and one
// function per formula joins them into a row. Boxes and sentence are written separately, so a
// change to one needs the same change in the other; kSpokenSum is the sentence for cosineSum, used
// by the last four formulas.
const QString kSpokenSum =
    QStringLiteral("m quadro coseno quadro di beta 1 più o meno q quadro coseno quadro di beta 2");

// cos²β₁ or cos²β₂: the function name takes the exponent, the angle its index.
BoxPtr cosineSquared(const FormulaBuilder& f, const QString& index) {
    return f.row(
        {f.squared(f.upright(QStringLiteral("cos"))), f.thin(), f.indexed(f.beta(), index)});
}

// m² cos²β₁ ± q² cos²β₂, the sum that formulas 3 to 6 share.
BoxPtr cosineSum(const FormulaBuilder& f) {
    // The one ± covers both figures: the page text gives + to the ellipse and - to the hyperbola.
    return f.row({f.squared(f.letters(QStringLiteral("m"))), f.thin(),
                  cosineSquared(f, QStringLiteral("1")), f.plusMinus(),
                  f.squared(f.letters(QStringLiteral("q"))), f.thin(),
                  cosineSquared(f, QStringLiteral("2"))});
}

BoxPtr segmentOA(const FormulaBuilder& f) {
    return f.overlined(f.letters(QStringLiteral("OA")));
}

BoxPtr squaredLetter(const FormulaBuilder& f, const QString& letter) {
    return f.squared(f.letters(letter));
}

BoxPtr twoZ(const FormulaBuilder& f) {
    return f.row({f.upright(QStringLiteral("2")), f.letters(QStringLiteral("z"))});
}

// mq / √(m² cos²β₁ ± q² cos²β₂), the right side of formulas 5 and 6.
BoxPtr mqOverRootOfSum(const FormulaBuilder& f) {
    // Formula 4's fraction m²q² / sum with its root taken: m²q² leaves the root as mq, the sum
    // stays inside.
    return f.over(f.letters(QStringLiteral("mq")), f.root(f.parenthesized(cosineSum(f))));
}

Formula paraboloid(const FormulaBuilder& f) {
    const auto ratioSquared = [&f](const QString& top, const QString& bottom) {
        return f.squared(f.tallParenthesized(f.over(f.letters(top), f.letters(bottom))));
    };
    return {f.row({ratioSquared(QStringLiteral("x"), QStringLiteral("q")), f.plusMinus(),
                   ratioSquared(QStringLiteral("y"), QStringLiteral("m")), f.equals(), twoZ(f)}),
            QStringLiteral("x fratto q, tutto al quadrato, più o meno y fratto m, tutto al "
                           "quadrato, uguale a 2 z")};
}

// Formula 1 multiplied through by m²q², so x² ends up with m² and y² with q². Check with q = 20, m
// = 10, x = 20, y = 0: formula 1 gives 1 = 2z, and here 100 · 400 = 40000 = 2 · 0.5 · 100 · 400.
Formula expanded(const FormulaBuilder& f) {
    return {f.row({squaredLetter(f, QStringLiteral("m")), squaredLetter(f, QStringLiteral("x")),
                   f.plusMinus(), squaredLetter(f, QStringLiteral("q")),
                   squaredLetter(f, QStringLiteral("y")), f.equals(), twoZ(f), f.thin(),
                   squaredLetter(f, QStringLiteral("m")), squaredLetter(f, QStringLiteral("q"))}),
            QStringLiteral("m quadro x quadro più o meno q quadro y quadro uguale a 2 z m quadro "
                           "q quadro")};
}

// Formula 2 with x = OA cos β₁ and y = OA cos β₂, which lets OA² be taken out of the left side.
Formula withSegment(const FormulaBuilder& f) {
    return {f.row({f.squared(segmentOA(f)), f.thin(), f.parenthesized(cosineSum(f)), f.equals(),
                   f.upright(QStringLiteral("2")), squaredLetter(f, QStringLiteral("m")),
                   squaredLetter(f, QStringLiteral("q")), f.letters(QStringLiteral("z"))}),
            QStringLiteral("OA quadro per, aperta parentesi, ") + kSpokenSum +
                QStringLiteral(", chiusa parentesi, uguale a 2 m quadro q quadro z")};
}

Formula segmentSquared(const FormulaBuilder& f) {
    // The numerator has to be a single box, so m² and q² are joined in a row first.
    const BoxPtr mqSquared =
        f.row({squaredLetter(f, QStringLiteral("m")), squaredLetter(f, QStringLiteral("q"))});
    return {f.row({f.squared(segmentOA(f)), f.equals(), f.over(mqSquared, cosineSum(f)), f.thin(),
                   twoZ(f)}),
            QStringLiteral("OA quadro uguale a m quadro q quadro fratto ") + kSpokenSum +
                QStringLiteral(", per 2 z")};
}

// The 2z keeps a root of its own, so that the first factor is the whole right side of formula 6.
Formula segment(const FormulaBuilder& f) {
    return {f.row({segmentOA(f), f.equals(), mqOverRootOfSum(f), f.thin(),
                   f.root(f.parenthesized(twoZ(f)))}),
            QStringLiteral("OA uguale a m q fratto la radice quadrata di ") + kSpokenSum +
                QStringLiteral(", per la radice quadrata di 2 z")};
}

// Formula 5 without its factor √(2z): the two agree at z = 0.5, where that root is 1.
Formula polarForm(const FormulaBuilder& f) {
    return {f.row({f.indexedByLetters(segmentOA(f), QStringLiteral("EI")), f.equals(),
                   mqOverRootOfSum(f)}),
            QStringLiteral("OA con indice E I uguale a m q fratto la radice quadrata di ") +
                kSpokenSum};
}

}  // namespace

// The order is the numbering: introductionPage takes formula n from element n - 1.
std::array<Formula, 6> introductionFormulas(const FormulaBuilder& f) {
    return {paraboloid(f),     expanded(f), withSegment(f),
            segmentSquared(f), segment(f),  polarForm(f)};
}

}  // namespace intro
