// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formula_box.h"
#include "math_style.h"

namespace typesetting {

// A bar over a whole body, as over OA for the length of the segment: one
// bar spans both letters.
class Overbar final : public Box {
public:
    Overbar(BoxPtr body, const MathStyle& style);

    void paint(QPainter& painter, QPointF origin) const override;
    void collectParts(QPointF origin, FormulaParts& parts) const override;

private:
    QRectF barAt(QPointF origin) const;

    BoxPtr body_;
    double barTop_ = 0.0;  // above the baseline
    double rule_ = 0.0;
};

}  // namespace typesetting
