// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula_box.h"

#include <QPainter>
#include <cmath>

namespace typesetting {

QRectF Box::rectAt(QPointF origin) const {
    return {origin.x(), origin.y() - metrics_.ascent, metrics_.width,
            metrics_.ascent + metrics_.descent};
}

void Box::collectParts(QPointF, FormulaParts&) const {}

namespace {

// The painter's device transform for a painter that is not painting (tests
// and layout ask for snapped positions without a device).
QTransform deviceTransformOf(const QPainter& painter) {
    return painter.isActive() ? painter.deviceTransform() : QTransform();
}

}  // namespace

QRectF snappedRule(const QPainter& painter, const QRectF& rule) {
    const QTransform toDevice = deviceTransformOf(painter);
    // Rules are horizontal and the page is never rotated: only the vertical
    // edges need the device grid.
    const QRectF device = toDevice.mapRect(rule);
    const double top = std::round(device.top());
    const double thickness = std::max(1.0, std::round(device.height()));
    const QRectF snapped(device.left(), top, device.width(), thickness);
    return toDevice.inverted().mapRect(snapped);
}

void fillRule(QPainter& painter, const QRectF& rule) {
    painter.save();
    // Antialiasing the edges that lie on pixel boundaries would only blur
    // the rule's ends.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(snappedRule(painter, rule), painter.pen().color());
    painter.restore();
}

QPointF snappedBaseline(const QPainter& painter, QPointF origin) {
    const QTransform toDevice = deviceTransformOf(painter);
    const QPointF device = toDevice.map(origin);
    return toDevice.inverted().map(QPointF(device.x(), std::round(device.y())));
}

}  // namespace typesetting
