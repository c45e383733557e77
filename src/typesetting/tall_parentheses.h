// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formula_box.h"
#include "math_style.h"

namespace typesetting {

// Parentheses grown to enclose a built-up body such as a stacked fraction,
// centred on the math axis. Each is drawn as a filled crescent, thin at its
// ends and heaviest at its middle, like the parenthesis pieces of a
// mathematical face.
class TallParentheses final : public Box {
public:
    TallParentheses(BoxPtr body, const MathStyle& style);

    void paint(QPainter& painter, QPointF origin) const override;
    void collectParts(QPointF origin, FormulaParts& parts) const override;

private:
    void paintParenthesis(QPainter& painter, const QRectF& room, bool opening) const;

    BoxPtr body_;
    double parenthesisWidth_ = 0.0;
    double bodyLeft_ = 0.0;
    double stroke_ = 0.0;     // at the middle of a parenthesis
    double endStroke_ = 0.0;  // at its ends
};

}  // namespace typesetting
