// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/drawing/twips.h"

namespace platform {

namespace {
double screenLogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0.0 ? dpi : 96.0;
}
}  // namespace

void installFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    // The formulas take only the Greek letters and the signs ± and = from
    // "Symbol"; Liberation Serif carries them in the same style.
    QFont::insertSubstitution(QStringLiteral("Symbol"), QStringLiteral("Liberation Serif"));
}

QFont fontNamed(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    // QFont takes only whole pixel sizes, and 7 pt is 9.33 px: set the point
    // size that the screen's logical dpi turns into exactly that many pixels.
    font.setPointSizeF(pointsToPixels(points) * 72.0 / screenLogicalDpi());
    font.setBold(bold);
    font.setItalic(italic);
    // Every character the windows show is in the mapped face itself: looking
    // for fallback faces would only cost start-up time.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferMatch | QFont::NoFontMerging));
    return font;
}

QFont defaultControlFont() {
    return fontNamed(QStringLiteral("MS Sans Serif"), 8.0);
}

}  // namespace platform
