// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace platform {

// Reads a number typed by the user under a locale (by default the user's).
//
// Accepted: digits with the locale's decimal separator, an optional leading
// sign, an exponent ("1e3", "2,5E-2" in Italian), blanks around the number.
// Rejected: empty or blank text, letters, two numbers, spellings of
// non-finite values ("nan", "inf", ...), values beyond the range of a double,
// and any text holding the locale's group separator. The last rule matters
// most: in Italian "2.5" would otherwise read as 25, a silently wrong value.
std::optional<double> readNumber(const QString& text, const QLocale& locale = QLocale());

inline bool isNumber(const QString& text, const QLocale& locale = QLocale()) {
    return readNumber(text, locale).has_value();
}

// The locale's general number format with up to 15 significant digits and no
// group separators: 0.51 is "0,51" in Italian.
QString numberToText(double value, const QLocale& locale = QLocale());

}  // namespace platform
