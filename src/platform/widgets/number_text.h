// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "platform/numbers/number_text.h"

namespace platform {

// The number conventions of a Qt locale, for the plain C++ reading and
// writing of numbers (platform/numbers).
NumberConventions numberConventions(const QLocale& locale);

// Reads a number typed by the user under a locale (by default the user's),
// by the rules of the plain C++ readNumber: in Italian "2.5" and "1.500" are
// no numbers, "2,5" is.
std::optional<double> readNumber(const QString& text, const QLocale& locale = QLocale());

inline bool isNumber(const QString& text, const QLocale& locale = QLocale()) {
    return readNumber(text, locale).has_value();
}

// The locale's general number format with up to 15 significant digits and no
// group separators: 0.51 is "0,51" in Italian.
QString numberToText(double value, const QLocale& locale = QLocale());

}  // namespace platform
