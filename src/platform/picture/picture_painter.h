// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

#include "platform/drawing/picture.h"

class QPainter;

namespace platform {

// How a device takes dots best: as filled circles (SVG writes one short
// element each), or as points of a round pen (PDF and printers write each as
// a few bytes of one path, and paint it as the same disc).
enum class DotStyle { Circles, RoundPoints };

// Paints a picture's marks so that its frame fills `target` (painter
// coordinates). A frame that is stretched unevenly moves the marks with it,
// but dots stay round: their diameters and the lines' widths follow the
// horizontal scale.
void paintPicture(QPainter& painter, const Picture& picture, const QRectF& target, DotStyle style);

}  // namespace platform
