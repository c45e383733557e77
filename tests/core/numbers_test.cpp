// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers typed into the parameter fields and shown in the calibration
// field, under the program's Italian conventions, with no Qt.
#include <limits>
#include <string>

#include "check.h"
#include "platform/numbers/number_text.h"

namespace {
const platform::NumberConventions kItalian = platform::italianNumbers();
}

CORE_TEST(readsItalianNumbers) {
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"20", 20.0},
        {"2,5", 2.5},
        {"-45", -45.0},
        {"+30", 30.0},
        {"\u22122,5", -2.5},  // the typographic minus
        {"1e3", 1000.0},
        {"2,5E-2", 0.025},
        {"  0,51 ", 0.51},
        {"\u00a02,5\t", 2.5},
        {",5", 0.5},
        {"1e-310", 1e-310},
        {"1,7976931348623157e308", std::numeric_limits<double>::max()},
    };
    for (const auto& r : rows) {
        const check::Row row(r.text);
        const auto read = platform::readNumber(r.text, kItalian);
        if (CHECK(read.has_value())) {
            CHECK_EQ(*read, r.value);
        }
        CHECK(platform::isNumber(r.text, kItalian));
    }
}

CORE_TEST(rejectsWhatIsNoItalianNumber) {
    const char* rows[] = {// The group separator anywhere: never 25 or 1500 for what was typed.
                          "2.5", "1.500", "1.000,5", "1,000.5",
                          // Nothing, or more or less than one number.
                          "", "   ", "-", "e5", "2,5,1", "20 10", "20x", "abc", "1e", "1e+",
                          // Not finite, or out of range.
                          "nan", "NaN", "inf", "-inf", "Infinity", "1e309", "-2e400", "1e-400",
                          // Other spellings and broken text.
                          "0x10", "2,5%", "\xff", "2\xc3", "\xed\xa0\x80"};
    for (const char* text : rows) {
        const check::Row row(text);
        CHECK(!platform::readNumber(text, kItalian).has_value());
        CHECK(!platform::isNumber(text, kItalian));
    }
}

CORE_TEST(writesTheGeneralFormat) {
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {0.51, "0,51"},
        {1 * 0.02 + 0.51, "0,53"},
        {30 * 0.02 + 0.51, "1,11"},
        {12345.5, "12345,5"},
        {-2.5, "-2,5"},
        {1.0 / 3.0, "0,333333333333333"},
        {1e20, "1E+20"},
        {1e-5, "1E-05"},
        {0.0001, "0,0001"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E+15"},
        // A tie at the fifteenth digit goes away from zero.
        {848521535142420.5, "848521535142421"},
        {-0.0, "0"},
    };
    for (const auto& r : rows) {
        const check::Row row(r.text);
        CHECK_EQ(platform::numberToText(r.value, kItalian), std::string(r.text));
    }
}

CORE_TEST(writtenTextReadsBack) {
    for (double value : {0.51, 2.5, -45.0, 1e-300, 123.456, 6.02214076e23}) {
        const std::string text = platform::numberToText(value, kItalian);
        const check::Row row(text);
        const auto read = platform::readNumber(text, kItalian);
        if (CHECK(read.has_value())) {
            CHECK(std::abs(*read - value) <= 1e-14 * std::abs(value));
        }
    }
}

CORE_TEST_MAIN()
