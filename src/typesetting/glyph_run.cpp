// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyph_run.h"

#include "outline_bounds.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace typesetting {

// Measures a run once, widening its advance by any ink that sticks out on the left or right, and
// later draws it so that this ink stays inside the box. It sets the font but not the pen, so the
// colour is the painter's current one.
GlyphRun::GlyphRun(QString text, QFont font) : text_(std::move(text)), font_(std::move(font)) {
    // Advances come from the font's metrics, the ink from the outlines.
    const double advance = QFontMetricsF(font_).horizontalAdvance(text_);
    const QRectF ink = outlineBounds(font_, text_);

    // Ink from -0.5 to 8.3 with an advance of 7.6 gives an offset of 0.5, a correction of 0.7 and
    // a width of 8.8. Ink that stays within the advance changes nothing.
    penOffset_ = std::max(0.0, -ink.left());
    italicCorrection_ = std::max(0.0, ink.right() - advance);
    metrics_.width = penOffset_ + advance + italicCorrection_;
    metrics_.ascent = std::max(0.0, -ink.top());
    metrics_.descent = std::max(0.0, ink.bottom());
}

void GlyphRun::paint(QPainter& painter, QPointF origin) const {
    const QPointF at = snappedBaseline(painter, origin);
    painter.setFont(font_);
    painter.drawText(QPointF(at.x() + penOffset_, at.y()), text_);
}

}  // namespace typesetting
