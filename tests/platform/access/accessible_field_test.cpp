// SPDX-License-Identifier: GPL-3.0-or-later
// A text box as a hostile or careless screen reader asks it: every offset,
// however extreme, gets a defined answer, and asking every character's
// place of a full field takes no longer than a plain field would.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <climits>
#include <functional>

#include "platform/access/accessible_field.h"

using platform::AccessibleField;

// Drives an AccessibleField over a live QLineEdit, first for geometry, then for speed, then for
// offsets out at the ends of int. The geometry and speed tests read characterRect and hold it
// against font metrics and the field's own cursor rectangle. The last test runs a table of calls,
// each on a new field holding "20", and turns what the call said and what the field holds
// afterwards into one string to compare. The fields are shown and exposed before they are asked,
// because the rectangles are in global coordinates.
class AccessibleFieldTest : public QObject {
    Q_OBJECT

private slots:
    void charactersLieWhereTheyAreDrawn_data();
    void charactersLieWhereTheyAreDrawn();
    void rangeExtentsOfAFullFieldAnswerQuickly();
    void extremeOffsetsHaveDefinedAnswers();
};

namespace {
// As Qt's AT-SPI bridge answers GetRangeExtents: one character at a time.
QRect rangeExtents(const AccessibleField& access, int start, int end) {
    // The end is inclusive here, so asking from 0 to the text's length also takes in the caret's
    // place after the last character. An end at or before the start gives the rectangle of the
    // start alone.
    QRect extents = access.characterRect(start);
    for (int i = start + 1; i <= end; ++i) {
        extents |= access.characterRect(i);
    }
    return extents;
}
}  // namespace

void AccessibleFieldTest::charactersLieWhereTheyAreDrawn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::newRow("first") << "20,5" << 0;
    QTest::newRow("after a wide digit") << "20,5" << 1;
    QTest::newRow("after the comma") << "20,5" << 3;
    // Offset 4 is the length of "20,5", a place with no character; the test expects a rectangle
    // one pixel wide there.
    QTest::newRow("at the end") << "20,5" << 4;
    // A character outside the BMP is one place of two UTF-16 units.
    QTest::newRow("after a surrogate pair") << QString::fromUtf8("1\U0001D465 2") << 3;
}

void AccessibleFieldTest::charactersLieWhereTheyAreDrawn() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QLineEdit field(text);
    field.resize(300, 30);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    AccessibleField access(&field);
    const QFontMetrics metrics(field.font());
    const QRect first = access.characterRect(0);
    const QRect rect = access.characterRect(offset);
    // Only differences of left edges are compared, so the window's position and the field's
    // margins cancel out. For offset 3 of "20,5" the distance must be the advance of "20,".
    QCOMPARE(rect.left() - first.left(), metrics.horizontalAdvance(text.left(offset)));
    // Neighbours tile: each runs to where the next begins (a caret's pixel at the end).
    const int units = offset < text.size() && text.at(offset).isHighSurrogate() ? 2 : 1;
    // The width is the difference of two prefix advances, not the advance of the character by
    // itself, so that it fits the way the whole text is laid out. For offset 1 of "20,5" it is the
    // advance of "20" less that of "2".
    const int width = offset < text.size() ? metrics.horizontalAdvance(text.left(offset + units)) -
                                                 metrics.horizontalAdvance(text.left(offset))
                                           : 1;
    QCOMPARE(rect.width(), width);
    // Typing moves the cursor, not the characters; the character after the
    // cursor starts where the cursor stands, at once.
    field.setCursorPosition(offset);
    // Asked straight after the cursor moved, with no event loop in between, so an answer that
    // waited for a repaint would fail here.
    QCOMPARE(access.characterRect(offset).left() - access.characterRect(0).left(),
             rect.left() - first.left());
    // The input method query answers in the field's own coordinates, hence the mapping to global
    // ones. The centre of the cursor rectangle, not its left edge, marks where the next character
    // starts.
    const QRect cursor = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QCOMPARE(access.characterRect(offset).left(), field.mapToGlobal(cursor.center()).x());
}

void AccessibleFieldTest::rangeExtentsOfAFullFieldAnswerQuickly() {
    QLineEdit field;
    field.resize(300, 30);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    AccessibleField access(&field);
    // A client fills the field to its limit with one insertion.
    access.insertText(0, QString(40000, QLatin1Char('8')));
    // The insertion is cut to what fits instead of being refused: 40000 characters were sent and
    // exactly maxLength() of them stay.
    QCOMPARE(field.text().size(), field.maxLength());
    QElapsedTimer clock;
    clock.start();
    // The loop makes one characterRect call for each character and one more for the end. Measuring
    // the text anew in each call would make the time grow with the square of the length, which the
    // limit below is there to catch.
    const QRect extents = rangeExtents(access, 0, field.maxLength());
    const qint64 elapsed = clock.elapsed();
    qInfo("range extents of %d characters in %lld ms", field.maxLength(), elapsed);
    QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    // The union spans the whole drawn text (and the one-pixel caret at its end).
    QCOMPARE(extents.width(), QFontMetrics(field.font()).horizontalAdvance(field.text()) + 1);
}

void AccessibleFieldTest::extremeOffsetsHaveDefinedAnswers() {
    // One row per interface method, with offsets a client may send; the
    // sanitizer build stops on any overflow. Each row tells what the field
    // holds afterwards: its text, its cursor, its selection.
    using Call = std::function<QString(AccessibleField&)>;
    // Writes the state as "said | text | cursor start end". After an insertion past the end of
    // "20" that is " | 201 | 3 0 0". The end of -1 reads the whole text, and without a selection
    // both its ends read 0.
    const auto same = [](AccessibleField& a, const QString& said) {
        int start = 0, end = 0;
        a.selection(0, &start, &end);
        return said + QStringLiteral(" | %1 | %2 %3 %4")
                          .arg(a.text(0, -1))
                          .arg(a.cursorPosition())
                          .arg(start)
                          .arg(end);
    };
    // The room left in a field that holds "20": QLineEdit's default limit of 32767 less 2.
    // Inserted at offset 1, these nines put the cursor at 1 + 32765 = 32766 and leave the "0" as
    // the last character.
    const QString full = QString(32765, QLatin1Char('9'));
    const struct {
        const char* name;
        Call call;
        QString expected;
    } rows[] = {
        {"insertText past the end",
         [&](AccessibleField& a) {
             // The offset is brought back to the end, 2, and the cursor ends up after the new
             // character, at 3.
             a.insertText(INT_MAX, "1");
             return same(a, "");
         },
         " | 201 | 3 0 0"},
        {"insertText before the start",
         [&](AccessibleField& a) {
             a.insertText(INT_MIN, "1");
             return same(a, "");
         },
         " | 120 | 1 0 0"},
        {"insertText beyond the field's limit",
         [&](AccessibleField& a) {
             a.insertText(1, QString(40000, QLatin1Char('9')));
             return same(a, "");
         },
         " | 2" + full + "0 | 32766 0 0"},
        {"deleteText of everything",
         [&](AccessibleField& a) {
             a.deleteText(INT_MIN, INT_MAX);
             return same(a, "");
         },
         " |  | 0 0 0"},
        {"deleteText backwards",
         [&](AccessibleField& a) {
             // A reversed range is empty; its ends are not swapped, so nothing is deleted and the
             // cursor stays at 2.
             a.deleteText(INT_MAX, INT_MIN);
             return same(a, "");
         },
         " | 20 | 2 0 0"},
        {"replaceText from before the start",
         [&](AccessibleField& a) {
             // The start becomes 0, so just the "2" is replaced, and the cursor stands after the
             // "3".
             a.replaceText(INT_MIN, 1, "3");
             return same(a, "");
         },
         " | 30 | 1 0 0"},
        {"setSelection of everything",
         [&](AccessibleField& a) {
             a.setSelection(0, INT_MIN, INT_MAX);
             return same(a, "");
         },
         " | 20 | 2 0 2"},
        {"addSelection backwards",
         [&](AccessibleField& a) {
             // Here the reversed range does select, unlike in deleteText: the anchor goes to 2 and
             // the cursor to 0, while the selection is still reported in ascending order, 0 to 2.
             a.addSelection(INT_MAX, INT_MIN);
             return same(a, "");
         },
         " | 20 | 0 0 2"},
        {"setSelection of a selection that is not there",
         [&](AccessibleField& a) {
             // The field has one selection, number 0. A call for another number changes nothing,
             // so neither the cursor nor the selection moves.
             a.setSelection(INT_MAX, 0, 1);
             return same(a, "");
         },
         " | 20 | 2 0 0"},
        {"setCursorPosition before the start",
         [&](AccessibleField& a) {
             a.setCursorPosition(INT_MIN);
             return same(a, "");
         },
         " | 20 | 0 0 0"},
        {"scrollToSubstring past the end",
         [&](AccessibleField& a) {
             // A new field already has its cursor at the end, so it is moved to 0 first; otherwise
             // the jump to 2 that the scroll makes would not show.
             a.setCursorPosition(0);
             a.scrollToSubstring(INT_MAX, INT_MIN);
             return same(a, "");
         },
         " | 20 | 2 0 0"},
        {"text of a reversed range",
         [&](AccessibleField& a) { return same(a, a.text(INT_MAX, INT_MIN)); }, " | 20 | 2 0 0"},
        {"text from before the start",
         [&](AccessibleField& a) { return same(a, a.text(INT_MIN, 1)); }, "2 | 20 | 2 0 0"},
        {"textAtOffset past the end",
         [&](AccessibleField& a) {
             int s = 0, e = 0;
             // An offset past the end answers with the last word and its bounds, 0 to 2, as a
             // reader with the caret after the text would expect.
             const QString word = a.textAtOffset(INT_MAX, QAccessible::WordBoundary, &s, &e);
             return same(a, QStringLiteral("%1 %2 %3").arg(word).arg(s).arg(e));
         },
         "20 0 2 | 20 | 2 0 0"},
        {"textBeforeOffset before the start",
         [&](AccessibleField& a) {
             int s = 0, e = 0;
             const QString c = a.textBeforeOffset(INT_MIN, QAccessible::CharBoundary, &s, &e);
             return same(a, QStringLiteral("%1 %2 %3").arg(c).arg(s).arg(e));
         },
         " 0 0 | 20 | 2 0 0"},
        {"textAfterOffset past the end",
         [&](AccessibleField& a) {
             int s = 0, e = 0;
             // With no character after the end, the answer is empty and both bounds sit at the
             // end, 2; the row above has the mirror case at 0.
             const QString c = a.textAfterOffset(INT_MAX, QAccessible::CharBoundary, &s, &e);
             return same(a, QStringLiteral("%1 %2 %3").arg(c).arg(s).arg(e));
         },
         " 2 2 | 20 | 2 0 0"},
        {"characterRect at both ends of int",
         [&](AccessibleField& a) {
             // INT_MAX must give the same rectangle as offset 2, the caret's place after "20", and
             // INT_MIN the same as the first character.
             const bool sane = a.characterRect(INT_MIN) == a.characterRect(0) &&
                               a.characterRect(INT_MAX) == a.characterRect(2);
             return same(a, sane ? "sane" : "insane");
         },
         "sane | 20 | 2 0 0"},
        {"attributes past the end",
         [&](AccessibleField& a) {
             int s = 0, e = 0;
             a.attributes(INT_MAX, &s, &e);
             return same(a, QStringLiteral("%1 %2").arg(s).arg(e));
         },
         "0 2 | 20 | 2 0 0"},
    };
    for (const auto& row : rows) {
        // Each row gets its own field, so no edit, cursor or selection carries over to the next.
        // Setting the text in the constructor leaves the cursor at 2, which is why rows that
        // change nothing expect a cursor of 2.
        QLineEdit field(QStringLiteral("20"));
        field.resize(300, 30);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        AccessibleField access(&field);
        const QString got = row.call(access);
        // The text in the message is cut to 80 characters because one row holds a full field. The
        // first row that fails ends the test, so the rows after it are not run.
        QVERIFY2(got == row.expected,
                 qPrintable(QStringLiteral("%1: got \"%2\"").arg(row.name, got.left(80))));
    }
}

QTEST_MAIN(AccessibleFieldTest)
#include "accessible_field_test.moc"
