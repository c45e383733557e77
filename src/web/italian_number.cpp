/*
 * Converts between doubles and text with a decimal comma. Reading checks the grammar by hand while
 * building a copy with a decimal point, and only a fully accepted copy reaches strtod; writing
 * formats with snprintf and then swaps the point for a comma. Both directions rely on the "C"
 * locale's point. Any finite value written here can be read back, to 15 significant digits.
 */
#include "italian_number.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace web {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::optional<double> readItalianNumber(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    // sign? digits* (',' digits*)? with a digit somewhere, then (e sign? digits+)?
    std::string plain;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        plain += text[i++];
    }
    int mantissaDigits = 0;
    for (; i < end && isDigit(text[i]); ++i, ++mantissaDigits) {
        plain += text[i];
    }
    // Digits may be missing on one side of the comma: ",5" and "5," both pass, while a lone ","
    // fails the digit count below.
    if (i < end && text[i] == ',') {
        plain += '.';
        for (++i; i < end && isDigit(text[i]); ++i, ++mantissaDigits) {
            plain += text[i];
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            plain += text[i++];
        }
        int exponentDigits = 0;
        for (; i < end && isDigit(text[i]); ++i, ++exponentDigits) {
            plain += text[i];
        }
        // Without this check strtod would quietly read "2e" as 2.
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    // Anything left over rejects the whole text, such as the full stop in "2.5" or the second
    // number in "1 2".
    if (i != end) {
        return std::nullopt;
    }
    // strtod reads the "C" locale's point: the program never sets another.
    const double value = std::strtod(plain.c_str(), nullptr);
    // Well-formed text can still overflow: "1e999" becomes infinity.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string italianNumberText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    for (char& c : text) {
        if (c == '.') {
            c = ',';
        }
    }
    return text;
}

}  // namespace web
