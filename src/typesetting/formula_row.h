// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <variant>
#include <vector>

#include "formula_box.h"

namespace typesetting {

// Horizontal room between two boxes of a row, in logical pixels.
struct Space {
    double width = 0.0;
};

// Boxes side by side on one baseline: juxtaposed factors, a sign between
// two terms, a formula's two sides.
class FormulaRow final : public Box {
public:
    using Item = std::variant<BoxPtr, Space>;

    explicit FormulaRow(std::vector<Item> items);

    void paint(QPainter& painter, QPointF origin) const override;
    void collectParts(QPointF origin, FormulaParts& parts) const override;
    double italicCorrection() const override;

private:
    struct Placed {
        BoxPtr box;
        double x = 0.0;
    };

    std::vector<Placed> boxes_;
    bool endsInBox_ = false;
};

}  // namespace typesetting
