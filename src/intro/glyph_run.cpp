#include "glyph_run.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace intro {

GlyphRun::GlyphRun(QString text, QFont font) : text_(std::move(text)), font_(std::move(font)) {
    // Advances come from the font's metrics; the ink comes from the outlines,
    // which unlike QFontMetricsF::tightBoundingRect are not rounded to whole
    // pixels and so place scripts and bars alike at every pixel ratio.
    const double advance = QFontMetricsF(font_).horizontalAdvance(text_);
    QPainterPath outline;
    outline.addText(0.0, 0.0, font_, text_);
    const QRectF ink = outline.boundingRect();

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

}  // namespace intro
