// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

namespace typesetting {

// The bounds of the outlines of `text` set in `font`, pen at (0, 0) on the
// baseline. Unlike QFontMetricsF::tightBoundingRect they are not rounded to
// whole pixels, so scripts and bars sit alike at every pixel ratio.
//
// Outlines are costly and the formulas repeat the same pieces ("cos", "β",
// "m", the exponents) many times, so the bounds are kept per font and text.
QRectF outlineBounds(const QFont& font, const QString& text);

}  // namespace typesetting
