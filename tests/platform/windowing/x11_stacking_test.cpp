// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>

#include "platform/windowing/x11_stacking.h"

// Each row holds a function that raises or hides some of three shown windows, and the test then
// asks whether the first is stacked above the others. The function type is registered here so that
// a table column can carry it. On any platform but xcb the whole class is skipped. Raising is
// asynchronous, so each step waits a little before the next, and the order of the steps decides
// the stacking.
Q_DECLARE_METATYPE(std::function<void(QWidget&, QWidget&, QWidget&)>)

// Whether a window is stacked above the program's other shown windows, read from a real X server
// (no window manager: the server stacks in the order windows are raised).
class X11StackingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aboveOthers_data();
    void aboveOthers();
};

namespace {
using Arrange = std::function<void(QWidget& window, QWidget& other, QWidget& later)>;

// raise() only sends a request. Handling events and then waiting 50 ms gives the server time to
// act before the next raise.
void raiseAndWait(QWidget& window) {
    window.raise();
    QCoreApplication::processEvents();
    QTest::qWait(50);
}
}  // namespace

void X11StackingTest::initTestCase() {
    // Skipping in initTestCase skips every test of the class.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X server");
    }
}

void X11StackingTest::aboveOthers_data() {
    QTest::addColumn<Arrange>("arrange");
    QTest::addColumn<bool>("above");
    QTest::newRow("raised last") << Arrange([](QWidget& window, QWidget& other, QWidget&) {
        raiseAndWait(other);
        raiseAndWait(window);
    }) << true;
    QTest::newRow("under another shown window")
        << Arrange([](QWidget& window, QWidget& other, QWidget&) {
               raiseAndWait(window);
               raiseAndWait(other);
           })
        << false;
    // A hidden window keeps its place in the server's stacking order.
    QTest::newRow("under a window hidden since")
        << Arrange([](QWidget& window, QWidget& other, QWidget& later) {
               raiseAndWait(other);
               raiseAndWait(window);
               raiseAndWait(later);
               later.hide();
               QTest::qWait(50);
           })
        << true;
    // The window was raised last, so only its being hidden makes the answer false.
    QTest::newRow("hidden itself") << Arrange([](QWidget& window, QWidget& other, QWidget&) {
        raiseAndWait(other);
        raiseAndWait(window);
        window.hide();
        QTest::qWait(50);
    }) << false;
}

void X11StackingTest::aboveOthers() {
    QFETCH(Arrange, arrange);
    QFETCH(bool, above);
    QWidget window;
    QWidget other;
    QWidget later;
    // All three must be on the screen before the row's function runs, since stacking is asked of
    // shown windows. Windows a row does not use stay shown below those it raises.
    for (QWidget* shown : {&window, &other, &later}) {
        shown->resize(200, 150);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    arrange(window, other, later);
    QCOMPARE(platform::isStackedAboveOthers(&window), above);
}

QTEST_MAIN(X11StackingTest)
#include "x11_stacking_test.moc"
