// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

namespace platform {

// Bridges Qt's strings and locales to the plain C++ number functions, which work on std::string
// and a NumberConventions built anew for each call.
NumberConventions numberConventions(const QLocale& locale) {
    // A zero digit outside the BMP takes two UTF-16 units but is one code point here.
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString(),
            locale.negativeSign().toStdString(), locale.positiveSign().toStdString(),
            locale.exponential().toStdString(),  zero.size() == 1 ? char32_t{zero[0]} : U'0'};
}

std::optional<double> readNumber(const QString& text, const QLocale& locale) {
    // A lone surrogate becomes U+FFFD, which no number holds.
    return readNumber(text.toStdString(), numberConventions(locale));
}

QString numberToText(double value, const QLocale& locale) {
    return QString::fromStdString(numberToText(value, numberConventions(locale)));
}

}  // namespace platform
