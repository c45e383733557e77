#pragma once

#include <optional>
#include <string>

namespace web {

// A number as an Italian user types it: digits with a decimal comma, an
// optional sign and exponent, blanks around it. Rejected: empty text,
// letters, non-finite values and any full stop, the Italian group separator
// ("2.5" would otherwise read as 25).
std::optional<double> readItalianNumber(const std::string& text);

// The general format with up to 15 significant digits and a decimal comma:
// 0.51 is "0,51".
std::string italianNumberText(double value);

}  // namespace web
