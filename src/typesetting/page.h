// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

#include "page_line.h"

class QPainter;

namespace typesetting {

// A piece of a page as laid out: a run of text or a formula, with its place
// on the page in logical pixels (1/96 inch) from the page's top-left corner.
struct PlacedRun {
    enum class Kind { Text, Formula };

    Kind kind = Kind::Text;
    int line = 0;  // index of the page line it belongs to
    QString text;  // text runs only
    TextStyle style;
    QFont font;             // the style's face, resolved once
    int formulaNumber = 0;  // formulas only
    BoxPtr formula;
    QPointF origin;  // left end of the baseline
    QRectF box;      // the advance width by ascent and descent

    // Where it puts ink; null for a run of spaces. A text's is read from
    // its outlines when asked: laying out and painting need only the box.
    QRectF ink() const;
};

// A fixed page of the program's explanations: its natural size, its lines
// and their runs. Painting draws it at its natural size with its top-left
// corner at the painter's origin; nothing is painted behind the text.
class Page {
public:
    Page(QString title, QSize sizeTwips, double leftMarginTwips, std::vector<PageLine> lines);

    const QString& title() const { return title_; }
    QSize sizeTwips() const { return sizeTwips_; }
    QSizeF size() const;  // logical pixels
    const std::vector<PageLine>& lines() const { return lines_; }
    const std::vector<PlacedRun>& runs() const { return runs_; }

    void paint(QPainter& painter) const;

    // The page as a picture at the given device pixel ratio, on `background`.
    QImage toImage(qreal devicePixelRatio, const QColor& background) const;

    // The page as a screen reader reads it: one shown line to a line (empty
    // lines left out), each formula read out in words, and where each
    // formula's words lie in the text, so that they are read as one unit.
    struct Reading {
        QString text;
        std::vector<std::pair<int, int>> formulas;
    };
    Reading reading() const;

    // Default tab stops, every 1.25 cm from the left margin.
    static constexpr double kTabStopTwips = 1.25 / 2.54 * 1440.0;

private:
    void layOutLine(int index);
    void placeText(int line, const TextSpan& span, double& x, double baseline);
    void placeFormula(int line, const FormulaSpan& span, double& x, double baseline);
    double nextTabStop(double x) const;

    QString title_;
    QSize sizeTwips_;
    double leftMargin_ = 0.0;  // logical pixels
    std::vector<PageLine> lines_;
    std::vector<PlacedRun> runs_;
};

}  // namespace typesetting
