// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plot {

// One braille cell as its raised dots: bit 0 is dot 1, ... bit 5 is dot 6
// (dots 1-2-3 down the left column, 4-5-6 down the right).
using BrailleCell = std::uint8_t;

enum class BrailleFailure {
    TableNotLoaded,  // no liblouis.so.20, or it finds no table of that name (LOUIS_TABLEPATH,
                     // liblouis-data)
    TextTooLong,     // the cells would not fit in the room given to liblouis
};

// Italian six-dot braille through liblouis, with the table Italian schools
// use for computer and school texts. Texts are UTF-8.
class BrailleTranslator {
public:
    // The table's file name, as liblouis looks it up.
    static const char* tableName();

    // The cells of `text`, or nothing when the table cannot be loaded or
    // the text cannot be translated whole; the failure is kept.
    std::optional<std::vector<BrailleCell>> translate(const std::string& text) const;
    // The first failure since forgetFailures(): what was built meanwhile
    // lacks some of its braille.
    std::optional<BrailleFailure> failure() const { return failure_; }
    void forgetFailures() { failure_.reset(); }
    // What a reader takes the cells to say, or nothing when liblouis fails.
    std::optional<std::string> backTranslate(const std::vector<BrailleCell>& cells) const;

private:
    void fail(BrailleFailure failure) const;

    mutable std::optional<BrailleFailure> failure_;
};

}  // namespace plot
