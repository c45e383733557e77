// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <variant>
#include <vector>

#include "formula.h"
#include "platform/widgets/fonts.h"

namespace typesetting {

// The look of a run of running text; sizes in points of a 96-dpi screen.
struct TextStyle {
    QString family;
    double points = 12.0;
    bool bold = false;
    QColor colour = Qt::black;

    QFont font() const { return platform::fontNamed(family, points, bold); }
    bool operator==(const TextStyle&) const = default;
};

// The pieces a line is written in: text in one style, one of the page's
// formulas, or a tab to the next default tab stop.
struct TextSpan {
    QString text;
    TextStyle style;
};

struct FormulaSpan {
    int number = 0;  // as the page counts its formulas, from 1
    Formula formula;
};

struct TabSpan {};

using Span = std::variant<TextSpan, FormulaSpan, TabSpan>;

// One line of a page at a fixed baseline. The page is a finished piece of
// typesetting: where its paragraphs break is part of the page, not worked
// out again at run time.
struct PageLine {
    int baselineTwips = 0;  // below the page's top edge
    std::vector<Span> spans;
    double indentTwips = 0.0;   // from the page's left margin
    bool endsParagraph = true;  // false when the paragraph goes on below
};

}  // namespace typesetting
