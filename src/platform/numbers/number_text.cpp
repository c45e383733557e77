// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The blanks trimmed around a number: C's white space, NEL, and Unicode's
// space, line and paragraph separators (no-break spaces among them).
bool isBlank(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
           c == 0x205f || c == 0x3000;
}

// Strict UTF-8 to code points: an overlong form, a surrogate or a code point
// past U+10FFFF is no text.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t point = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            point = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            extra = 1, point = lead & 0x1f, least = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2, point = lead & 0x0f, least = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3, point = lead & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (text.size() - i <= static_cast<std::size_t>(extra)) {
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) {
                return std::nullopt;
            }
            point = (point << 6) | (next & 0x3f);
        }
        if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            return std::nullopt;
        }
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

void encodeUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xc0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xe0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    }
}

// A sign of the conventions as one code point; a sign of two or more code
// points (Arabic's marked minus) never matches a single character.
char32_t singlePoint(const std::string& sign) {
    const auto points = decodeUtf8(sign);
    return points && points->size() == 1 ? points->front() : char32_t{0};
}

// The typed text in the plain alphabet of C numbers: digits, '+', '-', '.'
// and 'e'. Anything else is no number: the group separator first of all, and
// the plain space that people type where it is a no-break space.
std::optional<std::string> toPlainNumber(const std::vector<char32_t>& points, std::size_t first,
                                         std::size_t last, const NumberConventions& c) {
    const char32_t plus = singlePoint(c.positiveSign);
    const char32_t minus = singlePoint(c.negativeSign);
    const char32_t point = singlePoint(c.decimalPoint);
    const char32_t exponent = singlePoint(c.exponential);
    // A sign that is no single code point (0) matches nothing, not even NUL.
    const auto is = [](char32_t p, char32_t sign) { return sign != 0 && p == sign; };
    std::string plain;
    plain.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        const char32_t p = points[i];
        if (is(p, plus) || p == U'+') {
            plain += '+';
        } else if (is(p, minus) || p == U'-' || p == 0x2212) {
            plain += '-';
        } else if (is(p, point)) {
            plain += '.';
        } else if (is(p, exponent) || p == U'e' || p == U'E') {
            plain += 'e';
        } else if (p >= c.zeroDigit && p < c.zeroDigit + 10) {
            plain += static_cast<char>('0' + (p - c.zeroDigit));
        } else if (p >= U'0' && p <= U'9') {
            plain += static_cast<char>(p);
        } else {
            return std::nullopt;
        }
    }
    return plain;
}

// [sign] (digits [. digits] | . digits) [e [sign] digits], read as an integer
// mantissa and a power of ten, so that the C library's reading needs no
// decimal separator (its own depends on the process's locale).
struct Decimal {
    bool negative = false;
    std::string digits;   // leading zeros dropped; empty for zero
    long long power = 0;  // value = digits x 10^power
};

std::optional<Decimal> parsePlain(const std::string& s) {
    Decimal d;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        d.negative = s[i] == '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    long long fractionDigits = 0;
    bool seenPoint = false;
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] == '.') {
            if (seenPoint) {
                return std::nullopt;
            }
            seenPoint = true;
            continue;
        }
        if (s[i] < '0' || s[i] > '9') {
            return std::nullopt;
        }
        ++mantissaDigits;
        fractionDigits += seenPoint ? 1 : 0;
        if (!d.digits.empty() || s[i] != '0') {
            d.digits += s[i];
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (i < s.size()) {
        ++i;  // the 'e'
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        if (i == s.size()) {
            return std::nullopt;
        }
        // Past a billion the value is zero or infinite whatever the digits.
        constexpr long long kFarExponent = 1'000'000'000;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') {
                return std::nullopt;
            }
            exponent = std::min(kFarExponent, exponent * 10 + (s[i] - '0'));
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    d.power = exponent - fractionDigits;
    return d;
}

std::optional<double> toDouble(const Decimal& d) {
    if (d.digits.empty()) {
        return d.negative ? -0.0 : 0.0;
    }
    const std::string c = (d.negative ? "-" : "") + d.digits + 'e' + std::to_string(d.power);
    const double value = std::strtod(c.c_str(), nullptr);
    // Out of range either way: an infinity, or nonzero digits read as zero.
    // A result below the normal range but not zero is still the nearest double.
    if (!std::isfinite(value) || value == 0.0) {
        return std::nullopt;
    }
    return value;
}

std::string localDigits(std::string_view ascii, const NumberConventions& c) {
    std::string out;
    for (const char ch : ascii) {
        encodeUtf8(c.zeroDigit + static_cast<char32_t>(ch - '0'), out);
    }
    return out;
}

// The value's first fifteen significant digits, rounded half away from zero
// as the desktop's locale rounds them (C's own rounding takes half to even),
// and the power of ten of the first. The C library prints the value's exact
// decimal expansion (at most 767 significant digits); only its digits and
// exponent are read, not its decimal separator, which follows the locale.
constexpr std::size_t kDigits = 15;

std::pair<std::string, int> fifteenDigits(double magnitude) {
    constexpr int kExactDigits = 780;
    std::vector<char> buffer(kExactDigits + 32);
    std::snprintf(buffer.data(), buffer.size(), "%.*e", kExactDigits, magnitude);
    std::string digits;
    const char* p = buffer.data();
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits += *p;
        }
    }
    int exponent = static_cast<int>(std::strtol(p + 1, nullptr, 10));
    const bool up = digits[kDigits] >= '5';
    digits.resize(kDigits);
    if (up) {
        std::size_t i = kDigits;
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    return {digits, exponent};
}

}  // namespace

NumberConventions italianNumbers() {
    return {",", ".", "-", "+", "E", U'0'};
}

std::optional<double> readNumber(std::string_view text, const NumberConventions& conventions) {
    const auto points = decodeUtf8(text);
    if (!points) {
        return std::nullopt;
    }
    std::size_t first = 0;
    std::size_t last = points->size();
    while (first < last && isBlank((*points)[first])) {
        ++first;
    }
    while (last > first && isBlank((*points)[last - 1])) {
        --last;
    }
    if (first == last) {
        return std::nullopt;
    }
    const auto plain = toPlainNumber(*points, first, last, conventions);
    if (!plain) {
        return std::nullopt;
    }
    const auto decimal = parsePlain(*plain);
    if (!decimal) {
        return std::nullopt;
    }
    return toDouble(*decimal);
}

std::string numberToText(double value, const NumberConventions& conventions) {
    if (std::isnan(value)) {
        return "nan";
    }
    const std::string sign = std::signbit(value) && value != 0.0 ? conventions.negativeSign : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0.0) {
        return localDigits("0", conventions);
    }
    auto [digits, exponent] = fifteenDigits(std::fabs(value));
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int integerDigits = exponent + 1;  // digits before the decimal separator
    std::string text = sign;
    if (integerDigits < -3 || integerDigits > static_cast<int>(kDigits)) {
        text += localDigits(digits.substr(0, 1), conventions);
        if (digits.size() > 1) {
            text += conventions.decimalPoint + localDigits(digits.substr(1), conventions);
        }
        text += conventions.exponential;
        text += exponent < 0 ? conventions.negativeSign : conventions.positiveSign;
        const std::string power = std::to_string(std::abs(exponent));
        text += localDigits(power.size() < 2 ? "0" + power : power, conventions);
    } else if (integerDigits <= 0) {
        text += localDigits("0", conventions) + conventions.decimalPoint +
                localDigits(std::string(static_cast<std::size_t>(-integerDigits), '0') + digits,
                            conventions);
    } else {
        const auto whole = static_cast<std::size_t>(integerDigits);
        if (digits.size() <= whole) {
            text += localDigits(digits + std::string(whole - digits.size(), '0'), conventions);
        } else {
            text += localDigits(digits.substr(0, whole), conventions) + conventions.decimalPoint +
                    localDigits(digits.substr(whole), conventions);
        }
    }
    return text;
}

}  // namespace platform
