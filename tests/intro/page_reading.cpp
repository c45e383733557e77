#include "page_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace page_reading {

QString lineText(const intro::Page& page, int line) {
    QString text;
    double penX = std::numeric_limits<double>::quiet_NaN();
    for (const intro::PlacedRun& run : page.runs()) {
        if (run.line != line) {
            continue;
        }
        if (!std::isnan(penX) && run.origin.x() > penX + 0.5) {
            text += QLatin1Char('\t');
        }
        text += run.kind == intro::PlacedRun::Kind::Text
                    ? run.text
                    : QStringLiteral("{F%1}").arg(run.formulaNumber);
        penX = run.box.right();
    }
    return text;
}

std::vector<int> nonEmptyLines(const intro::Page& page) {
    std::vector<int> lines;
    for (const intro::PlacedRun& run : page.runs()) {
        if (lines.empty() || lines.back() != run.line) {
            lines.push_back(run.line);
        }
    }
    return lines;
}

double inkTop(const intro::Page& page, int line) {
    double top = std::numeric_limits<double>::max();
    for (const intro::PlacedRun& run : page.runs()) {
        if (run.line == line && !run.ink.isNull()) {
            top = std::min(top, run.ink.top());
        }
    }
    return top;
}

double inkBottom(const intro::Page& page, int line) {
    double bottom = std::numeric_limits<double>::lowest();
    for (const intro::PlacedRun& run : page.runs()) {
        if (run.line == line && !run.ink.isNull()) {
            bottom = std::max(bottom, run.ink.bottom());
        }
    }
    return bottom;
}

QRect deviceRect(const QImage& image, const QRectF& logical) {
    const double ratio = image.devicePixelRatio();
    const QRect device(QPoint(static_cast<int>(std::floor(logical.left() * ratio)),
                              static_cast<int>(std::floor(logical.top() * ratio))),
                       QPoint(static_cast<int>(std::ceil(logical.right() * ratio)) - 1,
                              static_cast<int>(std::ceil(logical.bottom() * ratio)) - 1));
    return device.intersected(image.rect());
}

int inkPixels(const QImage& image, const QRectF& logical, const QColor& background) {
    const QRect area = deviceRect(image, logical);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixel(x, y) != background.rgb() ? 1 : 0;
        }
    }
    return count;
}

bool isDark(QRgb pixel) {
    return qGray(pixel) < 96;
}

}  // namespace page_reading
