// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <functional>

#include "platform/windowing/wayland_activation.h"

using platform::LatestPress;
// Lets a test table column hold the function. The macro must stand at global scope, and its type
// must be the one that Events names below.
Q_DECLARE_METATYPE(std::function<void(LatestPress&)>)

// The press an activation request is vouched for by: the user's latest press of a button or a
// key, on the surface it went to, while that surface is still shown.
class LatestPressTest : public QObject {
    Q_OBJECT

private slots:
    void usable_data();
    void usable();
};

namespace {
using Events = std::function<void(LatestPress&)>;
// Only the addresses matter: they give two distinct surfaces to compare, and nothing reads the
// integers.
int a = 0;
int b = 0;
const LatestPress::Surface surfaceA = &a;
const LatestPress::Surface surfaceB = &b;
}  // namespace

// Each row is a script of events played into a fresh LatestPress, followed by what must be found
// afterwards.
void LatestPressTest::usable_data() {
    QTest::addColumn<Events>("events");
    QTest::addColumn<bool>("bHidden");
    QTest::addColumn<int>("serial");   // 0: none usable
    QTest::addColumn<int>("surface");  // 1: A, 2: B

    // The release has the later serial, 8, but the press, 7, is the one kept.
    QTest::newRow("a click: its press, not its release") << Events([](LatestPress& press) {
        press.pointerEntered(surfaceA);
        press.button(7, true);
        press.button(8, false);
    }) << false << 7 << 1;
    // The pointer is still on A, yet the key belongs to B, where the keyboard is. The release, 10,
    // does not replace 9.
    QTest::newRow("a key after a click elsewhere") << Events([](LatestPress& press) {
        press.pointerEntered(surfaceA);
        press.button(7, true);
        press.keyboardEntered(surfaceB);
        press.key(9, true);
        press.key(10, false);
    }) << false << 9 << 2;
    // The press is recorded as usual; B counts as hidden only when the result is asked for.
    QTest::newRow("a press on a surface since hidden") << Events([](LatestPress& press) {
        press.pointerEntered(surfaceB);
        press.button(7, true);
    }) << true << 0 << 2;
    QTest::newRow("a press with the pointer on no surface of the program")
        << Events([](LatestPress& press) {
               press.pointerEntered(surfaceA);
               press.pointerLeft(surfaceA);
               press.button(7, true);
           })
        << false << 0 << 1;
    // The pointer is on A, so a leave that names B must not clear it.
    QTest::newRow("a leave of another surface keeps the pointer's")
        << Events([](LatestPress& press) {
               press.pointerEntered(surfaceA);
               press.pointerLeft(surfaceB);
               press.button(7, true);
           })
        << false << 7 << 1;
    QTest::newRow("a key after the keyboard is gone") << Events([](LatestPress& press) {
        press.keyboardEntered(surfaceA);
        press.keyboardGone();
        press.key(9, true);
    }) << false << 0 << 1;
    QTest::newRow("nothing pressed") << Events([](LatestPress&) {}) << false << 0 << 1;
}

void LatestPressTest::usable() {
    QFETCH(Events, events);
    QFETCH(bool, bHidden);
    QFETCH(int, serial);
    QFETCH(int, surface);
    LatestPress press;
    events(press);
    // Stands in for the question whether a surface is still shown: A is in every row, B unless the
    // row hides it.
    const auto found = press.usable([&](LatestPress::Surface shown) {
        return shown == surfaceA || (shown == surfaceB && !bHidden);
    });
    // With no usable press there is no surface to compare, so that column is ignored in these
    // rows.
    if (serial == 0) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->serial, std::uint32_t(serial));
    QCOMPARE(found->surface, surface == 1 ? surfaceA : surfaceB);
}

QTEST_GUILESS_MAIN(LatestPressTest)
#include "latest_press_test.moc"
