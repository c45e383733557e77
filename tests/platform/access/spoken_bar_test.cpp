// SPDX-License-Identifier: GPL-3.0-or-later
// A bar that says the program's own value: what a screen reader reads from it
// before and after the program speaks, and where a value the reader sets
// moves it.
#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <limits>

#include "platform/access/accessible_factory.h"
#include "platform/access/spoken_bar.h"

using platform::SpokenBar;

class SpokenBarTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::installAccessibleInterfaces(); }
    void onlyASpokenBarSpeaks();
    void saysItsRangeBeforeTheProgramSpeaks();
    void valueSetByTheReader_data();
    void valueSetByTheReader();
};

namespace {
// The calibration's bar: positions 1 to 30 say 0,53 to 1,11, and the
// program may hold 0,51, which no position gives.
constexpr platform::SpokenRange kRange{0.51, 0.53, 1.11, 0.02};

void makeCalibrationLike(SpokenBar& bar) {
    bar.setRange(1, 30);
    bar.setValue(1);
}
}  // namespace

void SpokenBarTest::onlyASpokenBarSpeaks() {
    QScrollBar plain(Qt::Horizontal);
    QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::ScrollBar);
    SpokenBar spoken(Qt::Horizontal, kRange);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&spoken);
    QCOMPARE(bar->role(), QAccessible::SpinBox);
    QVERIFY(bar->valueInterface());
    QVERIFY(bar->textInterface());
    spoken.setSpokenValue(QStringLiteral("0,71"), 0.71,
                          QStringLiteral("0,71: la figura è una circonferenza"));
    QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("0,71"));
    QCOMPARE(bar->valueInterface()->currentValue().toDouble(), 0.71);
    QAccessibleTextInterface* text = bar->textInterface();
    QCOMPARE(text->text(0, text->characterCount()),
             QStringLiteral("0,71: la figura è una circonferenza"));
}

void SpokenBarTest::saysItsRangeBeforeTheProgramSpeaks() {
    // The interface is asked for before the bar has its positions, as a
    // reader may as soon as the bar exists.
    SpokenBar spoken(Qt::Horizontal, kRange);
    QAccessibleValueInterface* value =
        QAccessible::queryAccessibleInterface(&spoken)->valueInterface();
    makeCalibrationLike(spoken);
    QCOMPARE(value->currentValue().toDouble(), kRange.minimum);
    QCOMPARE(value->minimumValue().toDouble(), kRange.minimum);
    QCOMPARE(value->maximumValue().toDouble(), kRange.maximum);
    QCOMPARE(value->minimumStepSize().toDouble(), kRange.step);
}

void SpokenBarTest::valueSetByTheReader_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QVariant>("sent");
    QTest::addColumn<int>("position");
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("first position") << 10 << QVariant(0.53) << 1;
    QTest::newRow("last position") << 1 << QVariant(1.11) << 30;
    QTest::newRow("halfway rounds to the nearer") << 1 << QVariant(0.755) << 12;
    QTest::newRow("below the range") << 10 << QVariant(-1.0) << 1;
    QTest::newRow("above the range") << 10 << QVariant(5.0) << 30;
    QTest::newRow("number as text") << 1 << QVariant(QStringLiteral("0.71")) << 10;
    QTest::newRow("no number") << 10 << QVariant(QStringLiteral("molto")) << 10;
    QTest::newRow("not a number") << 10 << QVariant(std::nan("")) << 10;
    QTest::newRow("infinity") << 10 << QVariant(infinity) << 10;
}

void SpokenBarTest::valueSetByTheReader() {
    QFETCH(int, from);
    QFETCH(QVariant, sent);
    QFETCH(int, position);
    SpokenBar spoken(Qt::Horizontal, kRange);
    makeCalibrationLike(spoken);
    spoken.setValue(from);
    QAccessible::queryAccessibleInterface(&spoken)->valueInterface()->setCurrentValue(sent);
    QCOMPARE(spoken.value(), position);
}

QTEST_MAIN(SpokenBarTest)
#include "spoken_bar_test.moc"
