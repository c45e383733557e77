// SPDX-License-Identifier: GPL-3.0-or-later
#include "overbar.h"

#include <QPainter>

namespace typesetting {

// Puts a rule over a body without moving it: the width and descent are the body's own, and only
// the ascent grows. The body is therefore painted and collected at the same origin as the bar.
Overbar::Overbar(BoxPtr body, const MathStyle& style) : body_(std::move(body)) {
    rule_ = style.rule;
    barTop_ = body_->metrics().ascent + style.overbarGap + rule_;
    metrics_ = body_->metrics();
    // One more rule thickness is kept clear above the bar. For an ascent of 10, a gap of 1.6 and a
    // rule of 0.8, the bar's top is at 12.4 and the box's at 13.2.
    metrics_.ascent = barTop_ + rule_;
}

QRectF Overbar::barAt(QPointF origin) const {
    return {origin.x(), origin.y() - barTop_, metrics_.width, rule_};
}

void Overbar::paint(QPainter& painter, QPointF origin) const {
    const QPointF at = snappedBaseline(painter, origin);  // a steady gap over the letters
    fillRule(painter, barAt(at));
    body_->paint(painter, at);
}

void Overbar::collectParts(QPointF origin, FormulaParts& parts) const {
    parts.overbars.push_back({barAt(origin), body_->rectAt(origin)});
    body_->collectParts(origin, parts);
}

}  // namespace typesetting
