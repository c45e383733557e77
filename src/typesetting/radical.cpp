// SPDX-License-Identifier: GPL-3.0-or-later
#include "radical.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace typesetting {

Radical::Radical(BoxPtr radicand, const MathStyle& style) : radicand_(std::move(radicand)) {
    const BoxMetrics& body = radicand_->metrics();
    rule_ = style.rule;
    signWidth_ = 0.56 * style.em;
    radicandLeft_ = signWidth_ + 0.04 * style.em;
    barOverhang_ = 0.06 * style.em;
    barTop_ = body.ascent + style.radicalGap + rule_;

    metrics_.width = radicandLeft_ + body.width + barOverhang_;
    // Clearance above the bar keeps it apart from a fraction bar above it.
    metrics_.ascent = barTop_ + 0.2 * style.em;
    metrics_.descent = body.descent;
}

RadicalParts Radical::partsAt(QPointF origin) const {
    const BoxMetrics& body = radicand_->metrics();
    const double top = origin.y() - barTop_;
    const double bottom = origin.y() + body.descent;
    const QRectF sign(origin.x(), top, signWidth_, bottom - top);
    const QRectF bar(origin.x() + signWidth_, top, metrics_.width - signWidth_, rule_);
    return {sign, bar, radicand_->rectAt(origin + QPointF(radicandLeft_, 0.0))};
}

void Radical::paintSign(QPainter& painter, const QRectF& sign) const {
    const double w = sign.width();
    const double h = sign.height();
    const QPointF tickStart(sign.left() + 0.04 * w, sign.top() + 0.64 * h);
    const QPointF tickEnd(sign.left() + 0.22 * w, sign.top() + 0.55 * h);
    const QPointF valley(sign.left() + 0.5 * w, sign.bottom());
    const QPointF peak(sign.right(), sign.top() + rule_ / 2.0);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(painter.pen().color(), rule_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawLine(valley, peak);
    pen.setWidthF(1.4 * rule_);
    painter.setPen(pen);
    painter.drawLine(tickStart, tickEnd);
    // The stroke down is the heavy one, as in a printed radical sign.
    pen.setWidthF(2.4 * rule_);
    painter.setPen(pen);
    painter.drawLine(tickEnd, valley);
    painter.restore();
}

void Radical::paint(QPainter& painter, QPointF origin) const {
    // On the device grid, so that the gap over the radicand is the same
    // number of device pixels wherever the radical stands.
    const QPointF at = snappedBaseline(painter, origin);
    const RadicalParts parts = partsAt(at);
    paintSign(painter, parts.sign);
    fillRule(painter, parts.bar);
    radicand_->paint(painter, at + QPointF(radicandLeft_, 0.0));
}

void Radical::collectParts(QPointF origin, FormulaParts& parts) const {
    parts.radicals.push_back(partsAt(origin));
    radicand_->collectParts(origin + QPointF(radicandLeft_, 0.0), parts);
}

}  // namespace typesetting
