// SPDX-License-Identifier: GPL-3.0-or-later
// The braille of the browser's sheet: the page's liblouis (web/src/braille.js,
// the desktop's Italian table), handed to the module as Module.braille once
// the page has loaded it, called synchronously.
#include <emscripten/emscripten.h>

#include "braille.h"

namespace {
// What pageBraille returns without the table loaded (-2: not written whole).
constexpr int kNoTable = -1;
// As on the desktop: past this many cells a character, a text is too long.
constexpr std::size_t kMostCellsPerCharacter = 64;
}  // namespace

// Writes the cells of the UTF-8 `text` to `cells` (room for `room`) and
// returns their count, or kNoTable, or -2 when it cannot be written whole.
EM_JS(int, pageBraille, (const char* text, unsigned char* cells, int room), {
    var braille = Module["braille"];
    if (!braille) return -1;
    var out = braille.translate(UTF8ToString(text));
    if (out === null || out.length > room) return -2;
    HEAPU8.set(out, cells);
    return out.length;
});

namespace plot {

const char* BrailleTranslator::tableName() {
    return "it-it-comp6.utb";
}

void BrailleTranslator::fail(BrailleFailure failure) const {
    if (!failure_) {
        failure_ = failure;
    }
}

std::optional<std::vector<BrailleCell>> BrailleTranslator::translate(
    const std::string& text) const {
    std::vector<BrailleCell> cells(text.size() * kMostCellsPerCharacter + 16);
    const int count = pageBraille(text.c_str(), cells.data(), static_cast<int>(cells.size()));
    if (count < 0) {
        fail(count == kNoTable ? BrailleFailure::TableNotLoaded : BrailleFailure::TextTooLong);
        return std::nullopt;
    }
    cells.resize(static_cast<std::size_t>(count));
    return cells;
}

// The page reads no braille back.
std::optional<std::string> BrailleTranslator::backTranslate(const std::vector<BrailleCell>&) const {
    return std::nullopt;
}

}  // namespace plot
