// SPDX-License-Identifier: GPL-3.0-or-later
#include "fraction.h"

#include <QPainter>
#include <algorithm>

namespace typesetting {

// Stacks two boxes around a bar, with all vertical distances worked out once, at construction,
// relative to the fraction's own baseline. Painting and collecting parts both go through the same
// placement step, so the reported geometry follows the drawn one, apart from the shift to the
// device grid that painting adds. Both parts must be non-null, since they are measured at once.
Fraction::Fraction(BoxPtr numerator, BoxPtr denominator, const MathStyle& style)
    : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {
    const BoxMetrics& num = numerator_->metrics();
    const BoxMetrics& den = denominator_->metrics();
    rule_ = style.rule;
    barLeft_ = style.fractionSide;
    barWidth_ = std::max(num.width, den.width);
    barTop_ = style.axis + rule_ / 2.0;

    // Each part stands off the bar by the same gap, whatever its letters.
    numeratorRaise_ = barTop_ + style.fractionGap + num.descent;
    // Measured down from the baseline, while the bar's lower edge lies above it, hence the minus
    // sign. With axis 4, rule 0.8, gap 2.4 and a denominator ascent of 10 this is -3.6 + 2.4 + 10
    // = 8.8: the denominator's top is then 1.2 above the baseline, 2.4 below the bar.
    denominatorLower_ = -(style.axis - rule_ / 2.0) + style.fractionGap + den.ascent;

    metrics_.width = barWidth_ + 2.0 * barLeft_;
    metrics_.ascent = numeratorRaise_ + num.ascent;
    metrics_.descent = denominatorLower_ + den.descent;
}

FractionParts Fraction::partsAt(QPointF origin) const {
    // Both parts are centred on the bar, so the wider one spans it exactly and the narrower one is
    // inset by half the difference.
    const double centre = origin.x() + barLeft_ + barWidth_ / 2.0;
    const QPointF numeratorOrigin(centre - numerator_->metrics().width / 2.0,
                                  origin.y() - numeratorRaise_);
    const QPointF denominatorOrigin(centre - denominator_->metrics().width / 2.0,
                                    origin.y() + denominatorLower_);
    return {numerator_->rectAt(numeratorOrigin),
            QRectF(origin.x() + barLeft_, origin.y() - barTop_, barWidth_, rule_),
            denominator_->rectAt(denominatorOrigin)};
}

void Fraction::paint(QPainter& painter, QPointF origin) const {
    // From a baseline on the device grid, the bar and both parts keep the
    // same distances, in whole device pixels, wherever the fraction stands.
    const QPointF at = snappedBaseline(painter, origin);
    const FractionParts parts = partsAt(at);
    fillRule(painter, parts.bar);
    // The rectangle supplies only the x; the baseline has to be worked out again from the raise,
    // because the rectangle's edges depend on ascent and descent.
    numerator_->paint(painter, QPointF(parts.numerator.left(), at.y() - numeratorRaise_));
    denominator_->paint(painter, QPointF(parts.denominator.left(), at.y() + denominatorLower_));
}

void Fraction::collectParts(QPointF origin, FormulaParts& parts) const {
    const FractionParts mine = partsAt(origin);
    // Added before the children's parts, so an outer fraction comes ahead of those nested in it.
    parts.fractions.push_back(mine);
    numerator_->collectParts(QPointF(mine.numerator.left(), origin.y() - numeratorRaise_), parts);
    denominator_->collectParts(QPointF(mine.denominator.left(), origin.y() + denominatorLower_),
                               parts);
}

}  // namespace typesetting
