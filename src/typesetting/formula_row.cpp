// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula_row.h"

#include <algorithm>

namespace typesetting {

// Places its items in one pass at construction: a running x gives each box its left offset, and
// painting and collecting parts replay those offsets from the origin they are given. Boxes 8 and 6
// wide with a space of 2 between them stand at 0 and 10, and the row is 16 wide.
FormulaRow::FormulaRow(std::vector<Item> items) {
    double x = 0.0;
    for (const Item& item : items) {
        if (const Space* space = std::get_if<Space>(&item)) {
            x += space->width;
            endsInBox_ = false;
            continue;
        }
        const BoxPtr& box = std::get<BoxPtr>(item);
        boxes_.push_back({box, x});
        x += box->metrics().width;
        metrics_.ascent = std::max(metrics_.ascent, box->metrics().ascent);
        metrics_.descent = std::max(metrics_.descent, box->metrics().descent);
        endsInBox_ = true;
    }
    metrics_.width = x;
}

void FormulaRow::paint(QPainter& painter, QPointF origin) const {
    for (const Placed& placed : boxes_) {
        placed.box->paint(painter, origin + QPointF(placed.x, 0.0));
    }
}

void FormulaRow::collectParts(QPointF origin, FormulaParts& parts) const {
    for (const Placed& placed : boxes_) {
        placed.box->collectParts(origin + QPointF(placed.x, 0.0), parts);
    }
}

// A space at the end already holds the last box off whatever follows, so its overhang is reported
// only when the row ends in a box.
double FormulaRow::italicCorrection() const {
    return endsInBox_ && !boxes_.empty() ? boxes_.back().box->italicCorrection() : 0.0;
}

}  // namespace typesetting
