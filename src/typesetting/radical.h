// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formula_box.h"
#include "math_style.h"

namespace typesetting {

// A square root: a radical sign drawn with lines (a short tick, a heavy
// stroke down to the radicand's bottom, a thin stroke up) and a bar that
// spans the whole radicand.
class Radical final : public Box {
public:
    Radical(BoxPtr radicand, const MathStyle& style);

    void paint(QPainter& painter, QPointF origin) const override;
    void collectParts(QPointF origin, FormulaParts& parts) const override;

private:
    RadicalParts partsAt(QPointF origin) const;
    void paintSign(QPainter& painter, const QRectF& sign) const;

    BoxPtr radicand_;
    double signWidth_ = 0.0;
    double radicandLeft_ = 0.0;
    double barTop_ = 0.0;  // above the baseline
    double barOverhang_ = 0.0;
    double rule_ = 0.0;
};

}  // namespace typesetting
