// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <variant>

namespace parameters {

// A slot of the parameter window: it holds nothing before its first reading,
// a value after a successful one, and the empty text "" after a rejected one.
// The plot window draws only from cells that hold values.
template <typename T>
class Cell {
public:
    Cell() = default;
    static Cell of(T value) { return Cell(value); }
    static Cell emptyText() {
        Cell cell;
        cell.content_ = EmptyText{};
        return cell;
    }

    bool holdsNothing() const { return std::holds_alternative<std::monostate>(content_); }
    bool holdsValue() const { return std::holds_alternative<T>(content_); }
    bool holdsEmptyText() const { return std::holds_alternative<EmptyText>(content_); }

    // Only for a cell that holds a value.
    T value() const {
        assert(holdsValue());
        return std::get<T>(content_);
    }

    // True when the cell holds exactly this value (never for "" or nothing).
    bool operator==(T other) const { return holdsValue() && std::get<T>(content_) == other; }

private:
    struct EmptyText {};
    explicit Cell(T value) : content_(value) {}
    std::variant<std::monostate, T, EmptyText> content_;
};

// q, m, p and the two angles.
using ParameterCell = Cell<double>;
// The figure choice (1 ellipse, 2 hyperbola) and the first-activation mark.
using ChoiceCell = Cell<int>;

}  // namespace parameters
