// SPDX-License-Identifier: GPL-3.0-or-later
#include "page.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <cmath>
#include "outline_bounds.h"

#include "platform/drawing/twips.h"

namespace typesetting {

// Lays out a page once, at construction, turning each line's spans into placed runs with a
// position, a font or formula box and a bounding box. Painting and picture export only walk those
// runs, while the spoken text is put together from the original lines and needs no layout.
// Positions are in logical pixels; twips are converted on the way in. A run's ink is worked out
// separately from its box, on request.
QRectF PlacedRun::ink() const {
    if (kind == Kind::Formula) {
        return box;
    }
    return outlineBounds(font, text).translated(origin);  // spaces put no ink
}

Page::Page(QString title, QSize sizeTwips, double leftMarginTwips, std::vector<PageLine> lines)
    : title_(std::move(title)),
      sizeTwips_(sizeTwips),
      leftMargin_(platform::twipsToPixels(leftMarginTwips)),
      lines_(std::move(lines)) {
    // Layout reads leftMargin_ and lines_, so it has to wait until both are initialised.
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        layOutLine(i);
    }
}

QSizeF Page::size() const {
    return {platform::twipsToPixels(sizeTwips_.width()),
            platform::twipsToPixels(sizeTwips_.height())};
}

// An x already on a stop moves on to the next one. Stops are about 47.24 px apart, so 60 px past
// the margin gives floor(1.27) + 1 = 2 stops, about 94.49 px. The small addend keeps a position
// that rounding left just short of a stop from landing on that same stop again. From left of the
// margin, by less than one stop, the result is the margin itself.
double Page::nextTabStop(double x) const {
    const double stop = platform::twipsToPixels(kTabStopTwips);
    return leftMargin_ + (std::floor((x - leftMargin_) / stop + 1e-9) + 1.0) * stop;
}

void Page::layOutLine(int index) {
    const PageLine& line = lines_[static_cast<std::size_t>(index)];
    const double baseline = platform::twipsToPixels(line.baselineTwips);
    // The pen position: the two place functions take it by reference and advance it by the width
    // they used, so spans must be handled in order. Nothing wraps at the page's edge.
    double x = leftMargin_ + platform::twipsToPixels(line.indentTwips);
    for (const Span& span : line.spans) {
        if (const auto* text = std::get_if<TextSpan>(&span)) {
            placeText(index, *text, x, baseline);
        } else if (const auto* formula = std::get_if<FormulaSpan>(&span)) {
            placeFormula(index, *formula, x, baseline);
        } else {
            x = nextTabStop(x);
        }
    }
}

void Page::placeText(int line, const TextSpan& span, double& x, double baseline) {
    const QFont font = span.style.font();
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(span.text);

    PlacedRun run;
    run.kind = PlacedRun::Kind::Text;
    run.line = line;
    run.text = span.text;
    run.style = span.style;
    run.font = font;
    run.origin = QPointF(x, baseline);
    // The height comes from the font, not from the letters, so runs in one font have boxes of
    // equal height whatever their text. The width includes trailing spaces, which keeps the next
    // span clear of them.
    run.box = QRectF(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    runs_.push_back(run);
    x += width;
}

// The baseline is fixed by the line, so a tall formula reaches up and down from it without pushing
// other lines away. The run shares the formula's box, which must not be null.
void Page::placeFormula(int line, const FormulaSpan& span, double& x, double baseline) {
    PlacedRun run;
    run.kind = PlacedRun::Kind::Formula;
    run.line = line;
    run.formulaNumber = span.number;
    run.formula = span.formula.box;
    run.origin = QPointF(x, baseline);
    run.box = span.formula.box->rectAt(run.origin);
    runs_.push_back(run);
    x += span.formula.box->metrics().width;
}

void Page::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PlacedRun& run : runs_) {
        // Text and rules of one line share the device rows of its baseline.
        const QPointF origin = snappedBaseline(painter, run.origin);
        if (run.kind == PlacedRun::Kind::Text) {
            painter.setPen(run.style.colour);
            painter.setFont(run.font);
            painter.drawText(origin, run.text);
        } else {
            // Formula glyphs and signs use the current pen, so without this they would take the
            // colour of the text run before them.
            painter.setPen(Qt::black);
            run.formula->paint(painter, origin);
        }
    }
    painter.restore();
}

QImage Page::toImage(qreal devicePixelRatio, const QColor& background) const {
    const QSizeF logical = size();
    // Rounded up so that a fractional last pixel is not cut off: 100.5 px at a ratio of 1.5 is
    // 150.75 and becomes 151.
    QImage image(std::ceil(logical.width() * devicePixelRatio),
                 std::ceil(logical.height() * devicePixelRatio), QImage::Format_RGB32);
    // The fonts are sized for the screen's logical dpi; the picture must
    // resolve point sizes the same way to match the layout.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : platform::kPixelsPerInch;
    const int dotsPerMeter = platform::dotsPerMetre(dpi);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // Lets paint() go on working in logical pixels. This and the resolution are set before the
    // painter opens on the image, so that it starts out with both.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(background);
    QPainter painter(&image);
    paint(painter);
    return image;
}

namespace {

// One line as read aloud: its runs, each formula in words as one unit, and
// the unit's place in the line.
Page::Reading readLine(const PageLine& line) {
    Page::Reading read;
    for (const Span& span : line.spans) {
        if (const auto* run = std::get_if<TextSpan>(&span)) {
            read.text += run->text;
        } else if (const auto* formula = std::get_if<FormulaSpan>(&span)) {
            if (!read.text.isEmpty() && !read.text.back().isSpace()) {
                read.text += QLatin1Char(' ');
            }
            const QString words = QStringLiteral("(formula: %1)").arg(formula->formula.spoken);
            // The range is half-open and leaves out the blanks on either side: after "so ", the
            // words "(formula: x)" take up 3 to 15.
            const int start = static_cast<int>(read.text.size());
            read.formulas.emplace_back(start, start + static_cast<int>(words.size()));
            read.text += words + QLatin1Char(' ');
        } else {
            read.text += QLatin1Char(' ');  // a tab
        }
    }
    return read;
}

// Runs of blanks (tabs, the spaces between formulas) read as one blank, and
// none at either end; the formulas' places move with the text.
Page::Reading collapseBlanks(const Page::Reading& read) {
    Page::Reading collapsed;
    // Maps each old offset to its new one, with an extra entry for the end of the text. For " a
    // b" the result is "a b" and the map is 0, 0, 1, 2, 2, 3.
    std::vector<int> moved(static_cast<std::size_t>(read.text.size()) + 1, 0);
    for (int i = 0; i < read.text.size(); ++i) {
        moved[static_cast<std::size_t>(i)] = static_cast<int>(collapsed.text.size());
        const bool blank = read.text[i].isSpace();
        // Drops leading blanks as well as repeated ones; a blank that is kept becomes a plain
        // space, whatever it was before.
        if (blank && (collapsed.text.isEmpty() || collapsed.text.back() == QLatin1Char(' '))) {
            continue;
        }
        collapsed.text += blank ? QLatin1Char(' ') : read.text[i];
    }
    moved.back() = static_cast<int>(collapsed.text.size());
    // Formula ranges stay valid here, because a formula's words end in a parenthesis and never in
    // the blank being removed.
    while (collapsed.text.endsWith(QLatin1Char(' '))) {
        collapsed.text.chop(1);
    }
    for (const auto& [from, to] : read.formulas) {
        collapsed.formulas.emplace_back(moved[static_cast<std::size_t>(from)],
                                        moved[static_cast<std::size_t>(to)]);
    }
    return collapsed;
}

}  // namespace

// Joins the lines that have something to say, shifting each line's formula ranges by the text
// already gathered.
Page::Reading Page::reading() const {
    Reading reading;
    for (const PageLine& line : lines_) {
        const Reading read = collapseBlanks(readLine(line));
        if (read.text.isEmpty()) {
            continue;
        }
        if (!reading.text.isEmpty()) {
            reading.text += QLatin1Char('\n');
        }
        // Taken after the line break is added, so that it points at the line's first character:
        // after a first line of 3 characters the second starts at 4, and a range of 2 to 14
        // becomes 6 to 18.
        const int start = static_cast<int>(reading.text.size());
        for (const auto& [from, to] : read.formulas) {
            reading.formulas.emplace_back(start + from, start + to);
        }
        reading.text += read.text;
    }
    return reading;
}

}  // namespace typesetting
