// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How a locale writes a number: each sign as UTF-8 text, and the code point
// of its digit zero (the locale's digits are the ten code points from it).
// The desktop learns them from QLocale, the browser from the page's locale.
struct NumberConventions {
    std::string decimalPoint;
    std::string groupSeparator;
    std::string negativeSign;
    std::string positiveSign;
    std::string exponential;
    char32_t zeroDigit = U'0';
    friend bool operator==(const NumberConventions&, const NumberConventions&) = default;
};

// The conventions of Italian as spoken in Italy, the program's language.
NumberConventions italianNumbers();

// Reads a number typed by the user, as UTF-8 text.
//
// Accepted: digits (ASCII or the locale's) with the locale's decimal
// separator, an optional leading sign ("+", "-", U+2212 or the locale's), an
// exponent ("1e3", "2,5E-2" in Italian), blanks around the number.
// Rejected: empty or blank text, letters, two numbers, spellings of
// non-finite values ("nan", "inf", ...), values beyond the range of a double
// or so small that they read as zero, text that is not UTF-8, and any text
// holding the locale's group separator (or a plain space where that is a
// no-break space). The last rule matters most: in Italian "2.5" would
// otherwise read as 25, a silently wrong value.
std::optional<double> readNumber(std::string_view text, const NumberConventions& conventions);

inline bool isNumber(std::string_view text, const NumberConventions& conventions) {
    return readNumber(text, conventions).has_value();
}

// The locale's general number format with up to 15 significant digits and no
// group separators: 0.51 is "0,51" in Italian, 1e20 "1E+20". Zero has no
// sign; infinities and NaN are "inf", "-inf" and "nan".
std::string numberToText(double value, const NumberConventions& conventions);

}  // namespace platform
