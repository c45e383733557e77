// SPDX-License-Identifier: GPL-3.0-or-later
#include "outline_bounds.h"

#include <QHash>
#include <QPainterPath>

namespace typesetting {

// Measures text by its glyph outlines and remembers each result for the life of the process. The
// table has no lock, so calls must stay on one thread.
QRectF outlineBounds(const QFont& font, const QString& text) {
    // Pages are built on the GUI thread only.
    static QHash<QString, QRectF> known;
    // The separator keeps the end of the font's key from running into the start of the text.
    const QString key = font.key() + QChar(0x1f) + text;
    const auto found = known.constFind(key);
    if (found != known.constEnd()) {
        return *found;
    }
    QPainterPath outline;
    outline.addText(0.0, 0.0, font, text);
    const QRectF bounds = outline.isEmpty() ? QRectF() : outline.boundingRect();
    // Text without outlines, such as spaces, is stored too, as a null rectangle.
    known.insert(key, bounds);
    return bounds;
}

}  // namespace typesetting
