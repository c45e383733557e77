// SPDX-License-Identifier: GPL-3.0-or-later
#include "tall_parentheses.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace typesetting {

// Takes the body's larger reach from the math axis and uses it both ways, so the parentheses stay
// symmetric about the axis even if the body is not. With ascent 20, descent 10, axis 4 and em 10,
// half is max(16, 14) + 1 = 17, giving ascent 21 and descent 13.
TallParentheses::TallParentheses(BoxPtr body, const MathStyle& style) : body_(std::move(body)) {
    const BoxMetrics& b = body_->metrics();
    const double padding = 0.1 * style.em;
    const double half = std::max(b.ascent - style.axis, b.descent + style.axis) + padding;
    parenthesisWidth_ = 0.36 * style.em;
    bodyLeft_ = parenthesisWidth_ + 0.03 * style.em;
    stroke_ = 0.09 * style.em;
    endStroke_ = 0.6 * style.rule;

    // bodyLeft_ is counted on both sides, which leaves the same small gap before the closing
    // parenthesis as after the opening one.
    metrics_.width = 2.0 * bodyLeft_ + b.width;
    metrics_.ascent = style.axis + half;
    metrics_.descent = half - style.axis;
}

void TallParentheses::paintParenthesis(QPainter& painter, const QRectF& room, bool opening) const {
    // Drawn as an opening parenthesis in x measured from the room's outer
    // side, then mirrored for the closing one.
    const double w = room.width();
    const double top = room.top();
    const double bottom = room.bottom();
    const double h = room.height();
    const double endX = 0.85 * w;
    const double outerMid = 0.12 * w;
    // A cubic with both inner control points at x = c and both ends at x = e passes its middle at
    // (2e + 6c) / 8; this solves that for c. For mid 1.2 and end 8.5, c is about -1.23: the
    // control point lies outside the room although the curve does not.
    const auto control = [&](double mid, double end) { return (8.0 * mid - 2.0 * end) / 6.0; };
    const auto toRoom = [&](double x, double y) {
        return QPointF(opening ? room.left() + x : room.right() - x, y);
    };

    const double outerC = control(outerMid, endX);
    const double innerC = control(outerMid + stroke_, endX + endStroke_);
    // The outline runs down the outer edge, across the bottom end, and back up the inner edge;
    // closing the path draws the top end.
    QPainterPath crescent(toRoom(endX, top));
    crescent.cubicTo(toRoom(outerC, top + 0.2 * h), toRoom(outerC, bottom - 0.2 * h),
                     toRoom(endX, bottom));
    crescent.lineTo(toRoom(endX + endStroke_, bottom));
    crescent.cubicTo(toRoom(innerC, bottom - 0.2 * h), toRoom(innerC, top + 0.2 * h),
                     toRoom(endX + endStroke_, top));
    crescent.closeSubpath();

    // Saving and restoring keeps the antialiasing hint from leaking into whatever the caller
    // paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(crescent, painter.pen().color());
    painter.restore();
}

void TallParentheses::paint(QPainter& painter, QPointF origin) const {
    const QRectF box = rectAt(origin);
    paintParenthesis(painter, QRectF(box.left(), box.top(), parenthesisWidth_, box.height()), true);
    paintParenthesis(
        painter,
        QRectF(box.right() - parenthesisWidth_, box.top(), parenthesisWidth_, box.height()), false);
    body_->paint(painter, origin + QPointF(bodyLeft_, 0.0));
}

// The parentheses report no part of their own; the body is shifted exactly as in paint().
void TallParentheses::collectParts(QPointF origin, FormulaParts& parts) const {
    body_->collectParts(origin + QPointF(bodyLeft_, 0.0), parts);
}

}  // namespace typesetting
