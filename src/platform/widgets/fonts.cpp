// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/drawing/twips.h"

namespace platform {

namespace {
// Each face the windows name and its installed metric twin. A family that is
// not installed costs a search of the fonts on every lookup, so the windows'
// fonts name the twin itself.
struct Twin {
    const char* named;
    const char* installed;
};
// The formulas take only the Greek letters and the signs ± and = from
// "Symbol"; Liberation Serif carries them in the same style.
constexpr Twin kTwins[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Symbol", "Liberation Serif"},
};

QString installedFamily(const QString& family) {
    for (const Twin& twin : kTwins) {
        if (family == QLatin1String(twin.named)) {
            return QString::fromLatin1(twin.installed);
        }
    }
    return family;
}

double screenLogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : kPixelsPerInch;
    return dpi > 0.0 ? dpi : kPixelsPerInch;
}
}  // namespace

void installFontSubstitutes() {
    for (const Twin& twin : kTwins) {
        QFont::insertSubstitution(QString::fromLatin1(twin.named),
                                  QString::fromLatin1(twin.installed));
    }
}

QFont fontNamed(const QString& family, double points, bool bold, bool italic) {
    QFont font(installedFamily(family));
    // QFont takes only whole pixel sizes, and 7 pt is 9.33 px: set the point
    // size that the screen's logical dpi turns into exactly that many pixels.
    font.setPointSizeF(pointsToPixels(points) * kPointsPerInch / screenLogicalDpi());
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

FontConfigurationReader::FontConfigurationReader()
    : read_(std::async(std::launch::async, [] { return FcInit() == FcTrue; })) {}

FontConfigurationReader::~FontConfigurationReader() {
    wait();
}

bool FontConfigurationReader::wait() {
    if (read_.valid()) {
        readResult_ = read_.get();
    }
    return readResult_;
}

}  // namespace platform
