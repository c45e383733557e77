// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the reading of numbers typed into the parameter fields, under an
// Italian and an English locale. Any broken rule aborts, which libFuzzer
// reports as a crash and keeps as an artifact.

#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/widgets/number_text.h"

namespace {

const QLocale& italian() {
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}
const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

[[noreturn]] void broken(const char* rule, const QString& text, const QLocale& locale) {
    std::fprintf(stderr, "rule broken: %s\n  locale %s, text \"%s\" (%lld UTF-16 units)\n", rule,
                 qPrintable(locale.name()), text.toUtf8().constData(),
                 static_cast<long long>(text.size()));
    std::abort();
}

void require(bool holds, const char* rule, const QString& text, const QLocale& locale) {
    if (!holds) {
        broken(rule, text, locale);
    }
}

bool sameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The text written for an accepted value reads back as nearly the same value
// (15 significant digits), and that value writes as the same text.
void checkWrittenBack(double value, const QString& text, const QLocale& locale) {
    const QString written = platform::numberToText(value, locale);
    const auto reread = platform::readNumber(written, locale);
    if (!reread) {
        // Only a value that 15 digits round past the largest double, which
        // then reads as an overflow: 1.79769313486232e308.
        require(std::abs(value) >= 1.797693134862315e308, "written value reads back", text, locale);
        return;
    }
    const double tolerance = 6e-15 * std::abs(value) + std::numeric_limits<double>::denorm_min();
    require(std::abs(*reread - value) <= tolerance, "written value reads back close", text, locale);
    require(platform::numberToText(*reread, locale) == written, "written text is stable", text,
            locale);
}

// Rules for one locale; returns what was read.
std::optional<double> checkReading(const QString& text, const QLocale& locale) {
    const auto value = platform::readNumber(text, locale);
    require(platform::isNumber(text, locale) == value.has_value(), "isNumber agrees with reading",
            text, locale);
    if (!value) {
        return value;
    }
    require(std::isfinite(*value), "accepted value is finite", text, locale);
    require(!text.contains(locale.groupSeparator()), "no group separator accepted", text, locale);
    require(sameValue(*platform::readNumber(text, locale), *value), "reading is repeatable", text,
            locale);
    checkWrittenBack(*value, text, locale);
    return value;
}

// The two locales differ only in their separators, which they swap.
void checkAcrossLocales(const QString& text) {
    const auto inItalian = checkReading(text, italian());
    const auto inEnglish = checkReading(text, english());
    const bool separatorFree = !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('.'));
    if (separatorFree) {
        require(inItalian.has_value() == inEnglish.has_value() &&
                    (!inItalian || sameValue(*inItalian, *inEnglish)),
                "a text without separators reads the same in both locales", text, english());
    }
    if (inItalian) {
        // An accepted Italian text holds no '.', so turning ',' into '.' loses nothing.
        QString swapped = text;
        swapped.replace(QLatin1Char(','), QLatin1Char('.'));
        const auto read = platform::readNumber(swapped, english());
        require(read && sameValue(*read, *inItalian),
                "the Italian decimal comma is the English decimal point", text, english());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    // What a keyboard gives, and every UTF-16 unit (lone surrogates too),
    // which a pasted text can bring.
    checkAcrossLocales(QString::fromUtf8(chars, static_cast<qsizetype>(size)));
    QString units(static_cast<qsizetype>(size / sizeof(QChar)), Qt::Uninitialized);
    if (!units.isEmpty()) {
        std::memcpy(units.data(), data, static_cast<std::size_t>(units.size()) * sizeof(QChar));
    }
    checkAcrossLocales(units);
    return 0;
}
