// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/window_raiser.h"

using app::WindowRaiser;
using app::WindowSystem;

// Bringing a window that is already shown to the front: on request where
// the window system honours it, by a new map where it may not. A new map
// keeps the window's state and contents and is no close.
class WindowRaiserTest : public QObject {
    Q_OBJECT

private slots:
    void bringToFront_data();
    void bringToFront();
    void minimizedWhileActive_data();
    void minimizedWhileActive();
    void xwaylandWaitsForActiveAndStacked();
    void laterRequestWins();
    void laterRequestDuringNewMap();
    void activationDuringNewMap_data();
    void activationDuringNewMap();
};

namespace {
// Counts the hides and closes a window gets.
class EventCounter : public QObject {
public:
    int hides = 0;
    int closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        hides += event->type() == QEvent::Hide;
        closes += event->type() == QEvent::Close;
        return false;
    }
};
}  // namespace

void WindowRaiserTest::bringToFront_data() {
    QTest::addColumn<WindowSystem>("system");
    QTest::addColumn<bool>("compositorActivates");
    QTest::addColumn<bool>("remapped");
    QTest::newRow("X11") << WindowSystem::X11 << false << false;
    QTest::newRow("offscreen") << WindowSystem::Other << false << false;
    QTest::newRow("Wayland with activation") << WindowSystem::Wayland << true << false;
    QTest::newRow("Wayland without activation") << WindowSystem::Wayland << false << true;
    // Without an X server to read the stacking from, it cannot be told that the window came up.
    QTest::newRow("XWayland") << WindowSystem::XWayland << false << true;
}

void WindowRaiserTest::bringToFront() {
    QFETCH(WindowSystem, system);
    QFETCH(bool, compositorActivates);
    QFETCH(bool, remapped);
    WindowRaiser raiser(system, compositorActivates);

    QWidget behind;
    auto* field = new QLineEdit(&behind);
    behind.setWindowState(Qt::WindowMaximized);
    behind.show();
    QWidget front;
    front.show();
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));
    field->setText(QStringLiteral("20"));
    field->setFocus();

    EventCounter events;
    behind.installEventFilter(&events);
    raiser.bringToFront(&behind);
    QVERIFY(QTest::qWaitForWindowActive(&behind));
    if (remapped) {
        // Through XWayland, once the window is seen active but not stacked above the others.
        QTRY_COMPARE(events.hides, 1);
        QVERIFY(QTest::qWaitForWindowActive(&behind));
        // Another window's report during the new map is not the user's.
        QVERIFY(raiser.holdsActivation(&front));
        QVERIFY(!raiser.holdsActivation(&behind));
        QVERIFY(!raiser.holdsActivation(&front));
    } else {
        // Past the time the raiser gives the compositor, no new map followed.
        QTest::qWait(int(WindowRaiser::kActivationTimeLimit.count()) * 2);
        QVERIFY(!raiser.holdsActivation(&front));
    }
    QCOMPARE(events.hides, remapped ? 1 : 0);
    QCOMPARE(events.closes, 0);
    QVERIFY(behind.isVisible());
    QVERIFY(behind.isMaximized());
    QCOMPARE(field->text(), QStringLiteral("20"));
    QCOMPARE(behind.focusWidget(), field);
}

void WindowRaiserTest::minimizedWhileActive_data() {
    QTest::addColumn<WindowSystem>("system");
    QTest::newRow("Wayland") << WindowSystem::Wayland;
    QTest::newRow("XWayland") << WindowSystem::XWayland;
}

// A window minimized while it had the keyboard still counts as active for Qt: it is brought
// back all the same.
void WindowRaiserTest::minimizedWhileActive() {
    QFETCH(WindowSystem, system);
    WindowRaiser raiser(system, false);
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(window.isMinimized());
    QVERIFY(window.isActiveWindow());

    EventCounter events;
    window.installEventFilter(&events);
    raiser.bringToFront(&window);
    QTRY_COMPARE(events.hides, 1);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
}

// Through XWayland a window counts as up only when it is both active and above the others:
// stacked above them while another window keeps the keyboard, it is mapped anew.
void WindowRaiserTest::xwaylandWaitsForActiveAndStacked() {
    WindowRaiser raiser(WindowSystem::XWayland, false);
    QWidget behind;
    behind.show();
    QWidget front;
    front.show();
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));
    raiser.setStackingQuery([&](const QWidget* window) { return window == &behind; });

    EventCounter events;
    behind.installEventFilter(&events);
    raiser.bringToFront(&behind);
    // The window manager keeps the keyboard on the window in front.
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));
    QTRY_COMPARE(events.hides, 1);
}

// The compositor's answer to an older request comes after a later request:
// it must not take the front from the window asked for last.
void WindowRaiserTest::laterRequestWins() {
    WindowRaiser raiser(WindowSystem::Wayland, true);
    QWidget older;
    older.show();
    QWidget later;
    later.show();
    QWidget front;
    front.show();
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));

    EventCounter events;
    older.installEventFilter(&events);
    raiser.bringToFront(&older);
    QVERIFY(QTest::qWaitForWindowActive(&older));
    raiser.bringToFront(&later);
    QVERIFY(QTest::qWaitForWindowActive(&later));
    QTest::qWait(int(WindowRaiser::kActivationTimeLimit.count()) * 2);
    QCOMPARE(events.hides, 0);
    QVERIFY(later.isActiveWindow());
}

// Through XWayland a window is mapped anew; the flow asks for another one before the new map
// reports: that window's report is the flow's request, not a side effect of the new map.
void WindowRaiserTest::laterRequestDuringNewMap() {
    WindowRaiser raiser(WindowSystem::XWayland, false);
    QWidget older;
    older.show();
    QWidget later;
    later.show();
    QWidget front;
    front.show();
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));

    EventCounter events;
    older.installEventFilter(&events);
    raiser.bringToFront(&older);
    QTRY_COMPARE(events.hides, 1);
    raiser.bringToFront(&later);
    QVERIFY(!raiser.holdsActivation(&later));
}

using Settle = std::function<void(WindowRaiser&, QWidget& remapped, QWidget& other)>;

void WindowRaiserTest::activationDuringNewMap_data() {
    QTest::addColumn<Settle>("settle");
    QTest::addColumn<bool>("stands");
    QTest::newRow("the re-mapped window reports after: a side effect")
        << Settle([](WindowRaiser& raiser, QWidget& remapped, QWidget&) {
               QVERIFY(!raiser.holdsActivation(&remapped));
           })
        << false;
    QTest::newRow("the user presses in the window")
        << Settle([](WindowRaiser& raiser, QWidget&, QWidget& other) { raiser.userInput(&other); })
        << true;
    QTest::newRow("the window keeps the keyboard past the limit")
        << Settle([](WindowRaiser&, QWidget&, QWidget&) {}) << true;
    // A press in the window being mapped anew is no word on the other window's report.
    QTest::newRow("the user presses in the re-mapped window")
        << Settle([](WindowRaiser& raiser, QWidget& remapped, QWidget& other) {
               raiser.userInput(&remapped);
               QVERIFY(raiser.holdsActivation(&other));
               QVERIFY(!raiser.holdsActivation(&remapped));
           })
        << false;
}

// While a window is mapped anew, another window of the program is reported
// active: the compositor's doing, or the user's, which must not be lost.
void WindowRaiserTest::activationDuringNewMap() {
    QFETCH(Settle, settle);
    QFETCH(bool, stands);
    WindowRaiser raiser(WindowSystem::Wayland, false);
    QWidget remapped;
    remapped.show();
    QWidget other;
    other.show();
    QWidget front;
    front.show();
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));

    QSignalSpy standing(&raiser, &WindowRaiser::activationStands);
    raiser.bringToFront(&remapped);
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(raiser.holdsActivation(&other));
    settle(raiser, remapped, other);
    if (stands) {
        // A press finds it standing at once; the keyboard alone, at the limit.
        QVERIFY(!standing.isEmpty() ||
                standing.wait(int(WindowRaiser::kRemapTimeLimit.count()) * 3));
        QCOMPARE(standing.count(), 1);
        QCOMPARE(standing.first().first().value<QWidget*>(), &other);
    } else {
        QTest::qWait(int(WindowRaiser::kRemapTimeLimit.count()) * 3 / 2);
        QCOMPARE(standing.count(), 0);
    }
    // The new map is over: reports count again.
    QVERIFY(!raiser.holdsActivation(&front));
}

QTEST_MAIN(WindowRaiserTest)
#include "window_raiser_test.moc"
