// SPDX-License-Identifier: GPL-3.0-or-later
// The units a screen reader asks a text for, at every offset: the answer
// comes at once, the end and past it included.
#include <QTest>

#include "platform/access/accessible_text.h"

using platform::TextUnits;

// Asks TextUnits for the character, word, sentence or line at, before and after an offset, and
// compares the text of the range it returns. One test works from a table of texts and offsets, two
// take neighbouring words and a joined formula, and the last sweeps every offset of a text for
// ranges that are well formed. Ranges are half open, so the end is the first position not in the
// unit. The boundary type is declared to Qt's meta type system because the table keeps it in a
// column, and both addColumn and QFETCH need that.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class AccessibleTextTest : public QObject {
    Q_OBJECT

private slots:
    void unitAtOffset_data();
    void unitAtOffset();
    void beforeAndAfter();
    void formulaIsOneWord();
    void everyOffsetHasAUnitThatHoldsIt();
};

void AccessibleTextTest::unitAtOffset_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("type");
    QTest::addColumn<QString>("unit");
    const auto c = QAccessible::CharBoundary;
    const auto w = QAccessible::WordBoundary;
    const auto l = QAccessible::LineBoundary;
    const auto s = QAccessible::SentenceBoundary;
    const auto n = QAccessible::NoBoundary;
    // A field's value, asked where Orca asks: at the caret after it.
    QTest::newRow("char at 0") << "20" << 0 << c << "2";
    // At the end a character differs from a word or a line: no character lies there, so the answer
    // is empty, while the next rows still get the last word or line.
    QTest::newRow("char at end") << "20" << 2 << c << "";
    QTest::newRow("word at end") << "20" << 2 << w << "20";
    QTest::newRow("line at end") << "0,51" << 4 << l << "0,51";
    // 9 is taken as 4, the length, and so gives the same line as the row above.
    QTest::newRow("line past end") << "0,51" << 9 << l << "0,51";
    QTest::newRow("line before start") << "0,51" << -3 << l << "0,51";
    QTest::newRow("whole") << "0,51" << 2 << n << "0,51";
    QTest::newRow("empty field") << "" << 0 << l << "";
    QTest::newRow("empty field word") << "" << 0 << w << "";
    // Blanks belong to the word before them, so the unit runs from 0 to 5 and offset 5 is already
    // the next word.
    QTest::newRow("word with its blanks") << "uno  due" << 1 << w << "uno  ";
    QTest::newRow("second word") << "uno  due" << 5 << w << "due";
    QTest::newRow("second line") << "a b\nc d" << 5 << l << "c d";
    // The newline at 3 belongs to the line it ends, so the second line starts at 4.
    QTest::newRow("first line keeps its end") << "a b\nc d" << 1 << l << "a b\n";
    QTest::newRow("sentence") << "Uno. Due." << 6 << s << "Due.";
    // The pair takes offsets 1 and 2, and the unit must hold both; half a pair is no character.
    QTest::newRow("surrogate pair") << QString::fromUtf8("a\xF0\x9D\x91\xA5") << 1 << c
                                    << QString::fromUtf8("\xF0\x9D\x91\xA5");
}

void AccessibleTextTest::unitAtOffset() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, type);
    QFETCH(QString, unit);
    const TextUnits units(text);
    QCOMPARE(units.textOf(units.at(offset, type)), unit);
}

void AccessibleTextTest::beforeAndAfter() {
    const TextUnits units(QStringLiteral("uno due tre"));
    // Offset 4 is the "d" of "due", so the word before is "uno " with its blank.
    QCOMPARE(units.textOf(units.before(4, QAccessible::WordBoundary)), QStringLiteral("uno "));
    QCOMPARE(units.textOf(units.after(4, QAccessible::WordBoundary)), QStringLiteral("tre"));
    // Nothing before the first unit or after the last: empty, at the ends.
    const TextUnits::Range none = units.before(1, QAccessible::WordBoundary);
    QCOMPARE(none.start, 0);
    QCOMPARE(none.end, 0);
    const TextUnits::Range past = units.after(11, QAccessible::WordBoundary);
    QCOMPARE(past.start, 11);
    QCOMPARE(past.end, 11);
    // From the end, the unit before is the last character, 10 to 11, even though no character lies
    // at 11.
    QCOMPARE(units.textOf(units.before(11, QAccessible::CharBoundary)), QStringLiteral("e"));
}

void AccessibleTextTest::formulaIsOneWord() {
    const QString text = QStringLiteral("ed infine (formula: x fratto q) fine");
    const int start = static_cast<int>(text.indexOf(QLatin1Char('(')));
    // One past the closing bracket, because the range's end is exclusive. The formula runs from 10
    // to 31.
    const int end = static_cast<int>(text.indexOf(QLatin1Char(')'))) + 1;
    const TextUnits units(text, {{start, end}});
    // 12 places into the formula is the "f" of "fratto", which would be a word of its own without
    // the joined range. The blank after the bracket comes along, as with any word.
    QCOMPARE(units.textOf(units.at(start + 12, QAccessible::WordBoundary)),
             QStringLiteral("(formula: x fratto q) "));
    QCOMPARE(units.textOf(units.after(start, QAccessible::WordBoundary)), QStringLiteral("fine"));
}

void AccessibleTextTest::everyOffsetHasAUnitThatHoldsIt() {
    // The text has two sentences, an empty line and a blank at the end, places where a unit could
    // come out empty or leave a gap.
    const QString text = QStringLiteral("Riga uno. Due\n\nultima riga ");
    const TextUnits units(text);
    for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                            QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
        // Runs from one before the start to one past the end, so that both clamped sides are asked
        // too.
        for (int offset = -1; offset <= units.length() + 1; ++offset) {
            const TextUnits::Range r = units.at(offset, type);
            QVERIFY(0 <= r.start && r.start <= r.end && r.end <= units.length());
            const int clamped = std::clamp(offset, 0, units.length());
            // At the end there is no character for the unit to hold, so there only the bounds
            // check above applies.
            if (clamped < units.length()) {
                QVERIFY2(r.start <= clamped && clamped < r.end,
                         qPrintable(QStringLiteral("type %1 offset %2").arg(type).arg(offset)));
            }
        }
    }
}

QTEST_MAIN(AccessibleTextTest)
#include "accessible_text_test.moc"
