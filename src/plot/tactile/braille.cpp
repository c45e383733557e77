// SPDX-License-Identifier: GPL-3.0-or-later
#include "braille.h"

#include <dlfcn.h>
#include <liblouis.h>

#include <array>

namespace plot {

namespace {
// The forward table, as every Italian sheet of the program is written.
constexpr const char* kTable = "it-it-comp6.utb";
// The same table for reading back. It defines the digits before the letters,
// so that liblouis alone would read the letters a to j as digits; the letters
// first, then the digits (after the number sign, and in the lower cells) give
// each cell its reading in context.
constexpr const char* kBackTable =
    "latinLetterDef6Dots.uti,digits6Dots.uti,litdigits6Dots.uti,it-it-comp6.utb";

// The table writes its minus and hyphen (dots 3-6) for U+00AD, not for the
// ASCII hyphen-minus that the numbers are written with.
constexpr char32_t kTableMinus = 0x00AD;

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        ++i;
        for (; extra > 0 && i < text.size(); --extra, ++i) {
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        out.push_back(code);
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    for (const char32_t code : text) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

// The most cells liblouis writes for one character (its code, escaped), with
// a margin; and the room past which a text is taken as too long to write.
constexpr std::size_t kLongestCharacter = 16;
constexpr std::size_t kMostCellsPerCharacter = 64;

// liblouis's dot patterns: the dots in the low bits, with a marker bit.
constexpr widechar kDotsMarker = 0x8000;

// liblouis is opened on the first sheet, not at launch: the program starts
// without it, and a machine without it still runs, with its sheets short of
// their braille, as when the table is missing.
struct Louis {
    decltype(&lou_getTable) getTable = nullptr;
    decltype(&lou_translateString) translateString = nullptr;
    decltype(&lou_backTranslateString) backTranslateString = nullptr;

    bool loaded() const {
        return getTable != nullptr && translateString != nullptr && backTranslateString != nullptr;
    }
};

template <typename Function>
void resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
}

const Louis& louis() {
    static const Louis functions = [] {
        Louis found;
        // Kept open for the rest of the run: its tables stay cached in it.
        void* library = dlopen("liblouis.so.20", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return found;
        }
        resolve(library, "lou_getTable", found.getTable);
        resolve(library, "lou_translateString", found.translateString);
        resolve(library, "lou_backTranslateString", found.backTranslateString);
        return found;
    }();
    return functions;
}
}  // namespace

const char* BrailleTranslator::tableName() {
    return kTable;
}

void BrailleTranslator::fail(BrailleFailure failure) const {
    if (!failure_) {
        failure_ = failure;
    }
}

std::optional<std::vector<BrailleCell>> BrailleTranslator::translate(
    const std::string& text) const {
    std::vector<widechar> in;
    for (const char32_t code : decodeUtf8(text)) {
        in.push_back(code == U'-' ? kTableMinus : static_cast<widechar>(code));
    }
    const Louis& lou = louis();
    if (!lou.loaded() || lou.getTable(kTable) == nullptr) {
        fail(BrailleFailure::TableNotLoaded);
        return std::nullopt;
    }
    // Italian text takes one to three cells a character; one the table does
    // not know is written as its code, up to twelve. liblouis stops short of
    // a character whose cells do not fit in what room is left, and still
    // says it took the whole text: a translation is whole only with room
    // for one more such character. The room grows until it is.
    const int length = static_cast<int>(in.size());
    std::vector<widechar> out;
    int outLength = 0;
    for (std::size_t room = in.size() * 4 + kLongestCharacter;; room *= 2) {
        out.assign(room, 0);
        int inLength = length;
        outLength = static_cast<int>(room);
        if (lou.translateString(kTable, in.data(), &inLength, out.data(), &outLength, nullptr,
                                nullptr, dotsIO) == 0) {
            fail(BrailleFailure::TextTooLong);
            return std::nullopt;
        }
        if (inLength == length && std::size_t(outLength) + kLongestCharacter <= room) {
            break;
        }
        if (room > in.size() * kMostCellsPerCharacter) {
            fail(BrailleFailure::TextTooLong);
            return std::nullopt;
        }
    }
    std::vector<BrailleCell> cells;
    cells.reserve(static_cast<std::size_t>(outLength));
    for (int i = 0; i < outLength; ++i) {
        cells.push_back(static_cast<BrailleCell>(out[static_cast<std::size_t>(i)] & 0x3F));
    }
    return cells;
}

std::optional<std::string> BrailleTranslator::backTranslate(
    const std::vector<BrailleCell>& cells) const {
    std::vector<widechar> in;
    for (const BrailleCell cell : cells) {
        in.push_back(kDotsMarker | (cell & 0x3F));
    }
    const Louis& lou = louis();
    if (!lou.loaded()) {
        return std::nullopt;
    }
    std::vector<widechar> out(in.size() * 4 + 16);
    int inLength = static_cast<int>(in.size());
    int outLength = static_cast<int>(out.size());
    if (lou.backTranslateString(kBackTable, in.data(), &inLength, out.data(), &outLength, nullptr,
                                nullptr, dotsIO) == 0) {
        return std::nullopt;
    }
    std::u32string text;
    for (int i = 0; i < outLength; ++i) {
        const char32_t code = out[static_cast<std::size_t>(i)];
        text.push_back(code == kTableMinus ? U'-' : code);
    }
    return encodeUtf8(text);
}

}  // namespace plot
