// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

#include "formula_box.h"

namespace typesetting {

// A run of characters in one face: letters, digits, a word such as "cos",
// a sign or a parenthesis. Its box covers all of its ink, so italic letters
// that lean out of their advance neither touch their neighbours nor stick
// out of a fraction bar.
class GlyphRun final : public Box {
public:
    GlyphRun(QString text, QFont font);

    const QString& text() const { return text_; }
    const QFont& font() const { return font_; }

    void paint(QPainter& painter, QPointF origin) const override;
    double italicCorrection() const override { return italicCorrection_; }
    bool isSingleGlyphRun() const override { return true; }

private:
    QString text_;
    QFont font_;
    double penOffset_ = 0.0;         // from the box's left edge to the pen
    double italicCorrection_ = 0.0;  // ink beyond the advance, on the right
};

}  // namespace typesetting
