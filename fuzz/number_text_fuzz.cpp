// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the reading of numbers typed into the parameter fields, as UTF-8
// text under Italian and English conventions. Any broken rule aborts, which
// libFuzzer reports as a crash and keeps as an artifact.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/numbers/number_text.h"

namespace {

struct Locale {
    const char* name;
    platform::NumberConventions numbers;
};

const Locale& italian() {
    static const Locale locale{"it_IT", platform::italianNumbers()};
    return locale;
}
const Locale& english() {
    static const Locale locale{"en_US", {".", ",", "-", "+", "E", U'0'}};
    return locale;
}

[[noreturn]] void broken(const char* rule, std::string_view text, const Locale& locale) {
    std::fprintf(stderr, "rule broken: %s\n  locale %s, text \"%.*s\" (%zu bytes)\n", rule,
                 locale.name, static_cast<int>(text.size()), text.data(), text.size());
    std::abort();
}

void require(bool holds, const char* rule, std::string_view text, const Locale& locale) {
    if (!holds) {
        broken(rule, text, locale);
    }
}

bool sameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The text written for an accepted value reads back as nearly the same value
// (15 significant digits), and that value writes as the same text.
void checkWrittenBack(double value, std::string_view text, const Locale& locale) {
    const std::string written = platform::numberToText(value, locale.numbers);
    const auto reread = platform::readNumber(written, locale.numbers);
    if (!reread) {
        // Only a value that 15 digits round past the largest double, which
        // then reads as an overflow: 1.79769313486232e308.
        require(std::abs(value) >= 1.797693134862315e308, "written value reads back", text, locale);
        return;
    }
    const double tolerance = 6e-15 * std::abs(value) + std::numeric_limits<double>::denorm_min();
    require(std::abs(*reread - value) <= tolerance, "written value reads back close", text, locale);
    require(platform::numberToText(*reread, locale.numbers) == written, "written text is stable",
            text, locale);
}

// Rules for one locale; returns what was read.
std::optional<double> checkReading(std::string_view text, const Locale& locale) {
    const auto value = platform::readNumber(text, locale.numbers);
    require(platform::isNumber(text, locale.numbers) == value.has_value(),
            "isNumber agrees with reading", text, locale);
    if (!value) {
        return value;
    }
    require(std::isfinite(*value), "accepted value is finite", text, locale);
    require(text.find(locale.numbers.groupSeparator) == std::string_view::npos,
            "no group separator accepted", text, locale);
    require(sameValue(*platform::readNumber(text, locale.numbers), *value), "reading is repeatable",
            text, locale);
    checkWrittenBack(*value, text, locale);
    return value;
}

// The two locales differ only in their separators, which they swap.
void checkAcrossLocales(std::string_view text) {
    const auto inItalian = checkReading(text, italian());
    const auto inEnglish = checkReading(text, english());
    const bool separatorFree =
        text.find(',') == std::string_view::npos && text.find('.') == std::string_view::npos;
    if (separatorFree) {
        require(inItalian.has_value() == inEnglish.has_value() &&
                    (!inItalian || sameValue(*inItalian, *inEnglish)),
                "a text without separators reads the same in both locales", text, english());
    }
    if (inItalian) {
        // An accepted Italian text holds no '.', so turning ',' into '.' loses nothing.
        std::string swapped(text);
        for (char& c : swapped) {
            c = c == ',' ? '.' : c;
        }
        const auto read = platform::readNumber(swapped, english().numbers);
        require(read && sameValue(*read, *inItalian),
                "the Italian decimal comma is the English decimal point", text, english());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Whatever bytes a keyboard or a paste can bring, valid UTF-8 or not.
    checkAcrossLocales(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
