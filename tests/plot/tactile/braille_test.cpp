// SPDX-License-Identifier: GPL-3.0-or-later
// Italian braille through liblouis: texts decoded from UTF-8 as liblouis
// would take them code point by code point, and every failure kept for the
// print to refuse a sheet without its braille.
#include <liblouis.h>

#include <QTest>

#include "plot/tactile/braille.h"

using plot::BrailleFailure;
using plot::BrailleTranslator;

class BrailleTest : public QObject {
    Q_OBJECT

private slots:
    void decodesEachCodePointWhole_data();
    void decodesEachCodePointWhole();
    void longTextsAreWholeNotCut();
    void missingTableIsKept();
};

namespace {
// The cells liblouis gives for the code points themselves.
std::vector<plot::BrailleCell> cellsOf(const std::u32string& codes) {
    std::vector<widechar> in(codes.begin(), codes.end());
    std::vector<widechar> out(in.size() * 16 + 16);
    int inLength = static_cast<int>(in.size());
    int outLength = static_cast<int>(out.size());
    if (lou_translateString(BrailleTranslator::tableName(), in.data(), &inLength, out.data(),
                            &outLength, nullptr, nullptr, dotsIO) == 0) {
        return {};
    }
    std::vector<plot::BrailleCell> cells;
    for (int i = 0; i < outLength; ++i) {
        cells.push_back(static_cast<plot::BrailleCell>(out[std::size_t(i)] & 0x3F));
    }
    return cells;
}
}  // namespace

void BrailleTest::decodesEachCodePointWhole_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("codes");  // the same text as UTF-16, for the expectation
    QTest::newRow("one byte") << QByteArray("q = 2") << QStringLiteral("q = 2");
    QTest::newRow("two bytes") << QByteArray("\xC3\xA0 x") << QStringLiteral("à x");
    QTest::newRow("three bytes, then ASCII")
        << QByteArray("\xE2\x82\xAC 5") << QStringLiteral("€ 5");
    QTest::newRow("three bytes, the degree's neighbour")
        << QByteArray("\xE2\x89\xA4 1") << QStringLiteral("≤ 1");
    QTest::newRow("four bytes") << QByteArray("\xF0\x9D\x91\xA5 y")
                                << QString::fromUtf8("\xF0\x9D\x91\xA5 y");
}

void BrailleTest::decodesEachCodePointWhole() {
    QFETCH(QByteArray, utf8);
    QFETCH(QString, codes);
    const BrailleTranslator braille;
    const auto cells = braille.translate(utf8.toStdString());
    QVERIFY(cells.has_value());
    const std::u32string expected = codes.toStdU32String();
    QCOMPARE(*cells, cellsOf(expected));
    QVERIFY(!braille.failure().has_value());
}

void BrailleTest::longTextsAreWholeNotCut() {
    const BrailleTranslator braille;
    // A character the table does not know is written as its code, an emoji
    // in nine cells: forty of them need more room than two Italian letters'
    // worth a character, and liblouis alone would stop short in silence.
    std::string unknown;
    for (int i = 0; i < 40; ++i) {
        unknown += "\xF0\x9F\x98\x80";  // U+1F600
    }
    const auto cells = braille.translate(unknown);
    QVERIFY(cells.has_value());
    const std::vector<plot::BrailleCell> expected = cellsOf(std::u32string(40, U'\U0001F600'));
    QCOMPARE(expected.size(), std::size_t{360});
    QCOMPARE(*cells, expected);
    QVERIFY(!braille.failure().has_value());
}

void BrailleTest::missingTableIsKept() {
    // Run by its own test with LOUIS_TABLEPATH on an empty folder: liblouis
    // loads a table once per process.
    if (qEnvironmentVariableIsEmpty("BRAILLE_TEST_NO_TABLES")) {
        QSKIP("run by braille_test_without_tables");
    }
    const BrailleTranslator braille;
    QVERIFY(!braille.translate("q = 2").has_value());
    QCOMPARE(braille.failure(), std::optional(BrailleFailure::TableNotLoaded));
    // The first failure stays until it is forgotten.
    BrailleTranslator fresh = braille;
    fresh.forgetFailures();
    QVERIFY(!fresh.failure().has_value());
}

QTEST_APPLESS_MAIN(BrailleTest)
#include "braille_test.moc"
