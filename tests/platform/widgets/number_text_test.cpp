// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLocale>
#include <QTest>
#include <limits>

#include "platform/widgets/number_text.h"

// What the parameter fields accept as a number, under an Italian and an
// English locale.
class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void readsNumbers_data();
    void readsNumbers();
    void rejectsNonNumbers_data();
    void rejectsNonNumbers();
    void writesInTheGeneralFormat_data();
    void writesInTheGeneralFormat();
    void coreConventionsAreQtItalian();
};

namespace {
// Named outright, so the results do not hang on the locale of the machine that runs the tests.
const QLocale kItalian(QLocale::Italian, QLocale::Italy);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
}  // namespace

void NumberTextTest::readsNumbers_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("it integer") << kItalian << "20" << 20.0;
    QTest::newRow("it decimal comma") << kItalian << "2,5" << 2.5;
    QTest::newRow("it negative") << kItalian << "-45" << -45.0;
    QTest::newRow("it plus sign") << kItalian << "+30" << 30.0;
    QTest::newRow("it exponent") << kItalian << "1e3" << 1000.0;
    QTest::newRow("it decimal exponent") << kItalian << "2,5E-2" << 0.025;
    QTest::newRow("it blanks around") << kItalian << "  0,51 " << 0.51;
    // U+00A0 stands before the number and U+3000 after it: blanks outside ASCII are trimmed as
    // well.
    QTest::newRow("it no-break spaces around") << kItalian << "\u00a02,5\u3000" << 2.5;
    // U+2212, the minus sign of typeset text, must read like the hyphen of the keyboard.
    QTest::newRow("it typographic minus") << kItalian << "\u22122,5" << -2.5;
    // A subnormal double, below the smallest normal one of about 2.2e-308. It has lost precision
    // but is not zero, so it is accepted, unlike "1e-400" among the rejected texts.
    QTest::newRow("it below the normal range") << kItalian << "1e-310" << 1e-310;
    QTest::newRow("it tiny") << kItalian << "1e-300" << 1e-300;
    // All 17 significant digits are needed to come back to exactly the largest double; one power
    // of ten more, as in "1e309", overflows and is rejected.
    QTest::newRow("it largest") << kItalian << "1,7976931348623157e308"
                                << std::numeric_limits<double>::max();
    QTest::newRow("en decimal point") << kEnglish << "2.5" << 2.5;
    QTest::newRow("en exponent") << kEnglish << "-1.5e2" << -150.0;
    QTest::newRow("en blanks around") << kEnglish << "\t10 " << 10.0;
}

void NumberTextTest::readsNumbers() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    const auto read = platform::readNumber(text, locale);
    // Stops the test before the dereference below when nothing was read, and shows the text that
    // failed.
    QVERIFY2(read.has_value(), qPrintable(text));
    QCOMPARE(*read, value);
    // isNumber must agree with readNumber on every row, here and in the rejected texts, or a field
    // could accept what cannot then be read.
    QVERIFY(platform::isNumber(text, locale));
}

void NumberTextTest::rejectsNonNumbers_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    // These texts are no number under either locale, so each is added twice. The prefix keeps the
    // row names apart, as in "it empty" and "en empty".
    for (const auto& [name, locale] : {std::pair{"it", kItalian}, std::pair{"en", kEnglish}}) {
        const QString p = QString::fromLatin1(name) + QLatin1Char(' ');
        QTest::newRow(qPrintable(p + "empty")) << locale << "";
        QTest::newRow(qPrintable(p + "blanks")) << locale << "   ";
        QTest::newRow(qPrintable(p + "letters")) << locale << "abc";
        QTest::newRow(qPrintable(p + "trailing letters")) << locale << "20x";
        QTest::newRow(qPrintable(p + "two numbers")) << locale << "20 10";
        // Common parsing functions such as strtod take the words for not-a-number and infinity, so
        // their refusal has to be checked by name.
        QTest::newRow(qPrintable(p + "nan")) << locale << "nan";
        QTest::newRow(qPrintable(p + "NaN")) << locale << "NaN";
        QTest::newRow(qPrintable(p + "inf")) << locale << "inf";
        QTest::newRow(qPrintable(p + "-inf")) << locale << "-inf";
        QTest::newRow(qPrintable(p + "infinity")) << locale << "Infinity";
        QTest::newRow(qPrintable(p + "overflow")) << locale << "1e309";
        QTest::newRow(qPrintable(p + "negative overflow")) << locale << "-2e400";
        QTest::newRow(qPrintable(p + "sign only")) << locale << "-";
        QTest::newRow(qPrintable(p + "exponent only")) << locale << "e5";
    }
    // The group separator of the locale, wherever it stands: in Italian
    // "2.5" must not become 25.
    QTest::newRow("it point") << kItalian << "2.5";
    // Refused even where the grouping is regular and 1000 would be the obvious reading: the
    // separator is not accepted at all.
    QTest::newRow("it thousands") << kItalian << "1.000";
    QTest::newRow("it grouped decimal") << kItalian << "1.000,5";
    QTest::newRow("en comma") << kEnglish << "2,5";
    QTest::newRow("en thousands") << kEnglish << "1,000";
    // The digits are not zero but the nearest double is, so the text is refused instead of
    // silently becoming 0.
    QTest::newRow("it so small it reads as zero") << kItalian << "1e-400";
    QTest::newRow("it hexadecimal") << kItalian << "0x10";
    // Where the group separator is a no-break space, a plain space groups too.
    QTest::newRow("fr space as thousands") << QLocale(QLocale::French, QLocale::France) << "1 000";
}

void NumberTextTest::rejectsNonNumbers() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QVERIFY2(!platform::readNumber(text, locale).has_value(), qPrintable(text));
    QVERIFY(!platform::isNumber(text, locale));
}

void NumberTextTest::writesInTheGeneralFormat_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("it 0.51") << kItalian << 0.51 << "0,51";
    // The value is computed as a step count times 0.02 plus 0.51, so it may carry a binary
    // rounding error, which 15 digits must not show.
    QTest::newRow("it 0.53 from the bar") << kItalian << 1 * 0.02 + 0.51 << "0,53";
    QTest::newRow("it 1.11 from the bar") << kItalian << 30 * 0.02 + 0.51 << "1,11";
    QTest::newRow("it thousands not grouped") << kItalian << 12345.5 << "12345,5";
    // 15 significant digits at most; the zero before the comma is not one of them.
    QTest::newRow("it 15 digits") << kItalian << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("it exponent above 15 digits") << kItalian << 1e20 << "1E+20";
    // The exponent has a capital E, a sign and at least two digits.
    QTest::newRow("it exponent below 0,0001") << kItalian << 1e-5 << "1E-05";
    QTest::newRow("it 15 digits in the exponent form")
        << kItalian << 1234567890123456.0 << "1,23456789012346E+15";
    // A tie at the fifteenth digit goes away from zero, not to even.
    QTest::newRow("it tie away from zero") << kItalian << 848521535142420.5 << "848521535142421";
    // 14 digits before the comma leave one after it. The quarter is exact in binary, so 0.25 is a
    // true tie and goes to 0.3, away from zero.
    QTest::newRow("it negative tie") << kItalian << -32240223217954.25 << "-32240223217954,3";
    // The sign of a negative zero is not written.
    QTest::newRow("it negative zero") << kItalian << -0.0 << "0";
    QTest::newRow("en 0.51") << kEnglish << 0.51 << "0.51";
}

void NumberTextTest::writesInTheGeneralFormat() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(platform::numberToText(value, locale), text);
}

// The browser edition reads with the core's own Italian conventions: they
// must be the ones the desktop learns from Qt.
void NumberTextTest::coreConventionsAreQtItalian() {
    QCOMPARE(platform::numberConventions(kItalian), platform::italianNumbers());
    // Shows that the comparison can tell conventions apart, without which the equality above would
    // prove little.
    QVERIFY(platform::numberConventions(kEnglish) != platform::italianNumbers());
}

// Needs only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(NumberTextTest)
#include "number_text_test.moc"
