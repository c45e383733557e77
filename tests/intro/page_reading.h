// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

#include "typesetting/page.h"

// What a reader finds on a laid-out or rendered page, for the tests.
namespace page_reading {

// The line as a reader sees it: its text runs, each formula as "{F<n>}",
// and "\t" wherever the pen jumped ahead (a tab).
QString lineText(const typesetting::Page& page, int line);

// The lines of the page that have something on them, in page order.
std::vector<int> nonEmptyLines(const typesetting::Page& page);

// The page's top and bottom of ink on a line, in logical pixels.
double inkTop(const typesetting::Page& page, int line);
double inkBottom(const typesetting::Page& page, int line);

// Pixels of `image` that differ from `background`, inside a rectangle given
// in logical pixels (the image's device pixel ratio is taken into account).
int inkPixels(const QImage& image, const QRectF& logical, const QColor& background);

// The device pixels of `image` under a logical rectangle.
QRect deviceRect(const QImage& image, const QRectF& logical);

bool isDark(QRgb pixel);

// A piece of text as painting the page hands it to the paint device, in the
// face and size it is drawn in.
struct DrawnText {
    QString text;
    QFont font;
    double points = 0.0;  // the drawn size, in points of a 96-dpi screen
};

// Every piece of text the page draws, in painting order.
std::vector<DrawnText> drawnTexts(const typesetting::Page& page);

}  // namespace page_reading
