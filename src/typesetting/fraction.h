// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formula_box.h"
#include "math_style.h"

namespace typesetting {

// A stacked fraction: the numerator centred over a bar on the math axis, the
// denominator centred under it. The bar is exactly as wide as the wider of
// the two; a little free space on either side keeps it off its neighbours.
class Fraction final : public Box {
public:
    Fraction(BoxPtr numerator, BoxPtr denominator, const MathStyle& style);

    void paint(QPainter& painter, QPointF origin) const override;
    void collectParts(QPointF origin, FormulaParts& parts) const override;

private:
    FractionParts partsAt(QPointF origin) const;

    BoxPtr numerator_;
    BoxPtr denominator_;
    double barLeft_ = 0.0;
    double barWidth_ = 0.0;
    double barTop_ = 0.0;  // above the baseline
    double rule_ = 0.0;
    double numeratorRaise_ = 0.0;
    double denominatorLower_ = 0.0;
};

}  // namespace typesetting
