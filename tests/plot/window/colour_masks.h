// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

// Compares a picture rendered by another program with the window's pixels,
// colour by colour. The renderer smooths the edges of the dots, so each of
// its pixels is taken for the nearest of the window's colours (or the
// background, white); a pixel of one colour must have a pixel of the same
// colour within one pixel on the other side, both ways.
struct MaskComparison {
    int windowPixels = 0;  // pixels of the compared colours in the window
    int missing = 0;       // of those, with no rendered pixel of the colour near
    int renderedPixels = 0;
    int stray = 0;  // rendered pixels with no window pixel of the colour near
    QStringList examples;
};

inline QList<QRgb> coloursOf(const QImage& image, QRgb background) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seen.insert(row[x] | 0xff000000u);
        }
    }
    seen.remove(background | 0xff000000u);
    return seen.values();
}

// Over white, as a page or a document shows it.
inline QImage onWhite(const QImage& rendered) {
    QImage flat(rendered.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, rendered);
    return flat;
}

// The colour a smoothed pixel stands for. An edge pixel mixes two colours
// (a dot's and white, or the colours of two dots that meet there): the pair
// whose mixtures come nearest to the pixel is taken, and the pixel counts as
// the one of the two it holds more of; -1 for white. A pixel that no mixture
// of two colours explains (three marks meet there) stands for none: -2.
inline int nearest(QRgb pixel, const QList<QRgb>& colours) {
    const int n = static_cast<int>(colours.size());
    const auto channel = [&](int i, int k) {
        const QRgb c = i < 0 ? qRgb(255, 255, 255) : colours[i];
        return static_cast<double>(k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c));
    };
    const double p[3] = {static_cast<double>(qRed(pixel)), static_cast<double>(qGreen(pixel)),
                         static_cast<double>(qBlue(pixel))};
    int best = -1;
    double bestResidual = 1e18;
    for (int a = -1; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            // The pixel as (1 - share) a + share b.
            double v[3], d[3], dd = 0, vd = 0;
            for (int k = 0; k < 3; ++k) {
                v[k] = p[k] - channel(a, k);
                d[k] = channel(b, k) - channel(a, k);
                dd += d[k] * d[k];
                vd += v[k] * d[k];
            }
            const double share = dd == 0 ? 0.0 : std::clamp(vd / dd, 0.0, 1.0);
            double residual = 0;
            for (int k = 0; k < 3; ++k) {
                residual += (v[k] - share * d[k]) * (v[k] - share * d[k]);
            }
            if (residual < bestResidual) {
                bestResidual = residual;
                best = share >= 0.5 ? b : a;
            }
        }
    }
    constexpr double kMixtureResidual = 32.0 * 32.0;
    return bestResidual <= kMixtureResidual ? best : -2;
}

inline MaskComparison compareMasks(const QImage& window, QRgb background,
                                   const QImage& renderedImage) {
    MaskComparison result;
    const QImage shown = window.convertToFormat(QImage::Format_RGB32);
    const QImage rendered = onWhite(renderedImage);
    const QList<QRgb> colours = coloursOf(shown, background);
    const int w = shown.width(), h = shown.height();
    std::vector<int> windowClass(static_cast<std::size_t>(w) * h, -1);
    std::vector<int> renderedClass(static_cast<std::size_t>(w) * h, -1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = shown.pixel(x, y) | 0xff000000u;
            windowClass[y * w + x] = c == (background | 0xff000000u) ? -1 : colours.indexOf(c);
            renderedClass[y * w + x] = -1;
        }
    }
    // A renderer mixes the colours of the marks that meet at a pixel: those
    // the window has within two pixels of it.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            QList<QRgb> around;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                        continue;
                    }
                    const int c = windowClass[ny * w + nx];
                    if (c >= 0 && !around.contains(colours[c])) {
                        around << colours[c];
                    }
                }
            }
            const int local = nearest(rendered.pixel(x, y), around);
            renderedClass[y * w + x] = local < 0 ? local : colours.indexOf(around[local]);
        }
    }
    const auto near = [&](const std::vector<int>& classes, int x, int y, int wanted) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && classes[ny * w + nx] == wanted) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (const int c = windowClass[y * w + x]; c >= 0) {
                ++result.windowPixels;
                if (!near(renderedClass, x, y, c)) {
                    ++result.missing;
                    if (result.examples.size() < 5) {
                        result.examples << QStringLiteral("missing #%1 at %2,%3")
                                               .arg(colours[c], 6, 16, QLatin1Char('0'))
                                               .arg(x)
                                               .arg(y);
                    }
                }
            }
            if (const int c = renderedClass[y * w + x]; c >= 0) {  // not white, not mixed
                ++result.renderedPixels;
                if (!near(windowClass, x, y, c)) {
                    ++result.stray;
                    if (result.examples.size() < 10) {
                        result.examples << QStringLiteral("stray #%1 at %2,%3")
                                               .arg(colours[c], 6, 16, QLatin1Char('0'))
                                               .arg(x)
                                               .arg(y);
                    }
                }
            }
        }
    }
    return result;
}
