#include <QApplication>
#include <QLineEdit>
#include <QTest>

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
        // Another window's report during the new map is not the user's.
        QVERIFY(raiser.isRemapSideEffect(&front));
        QVERIFY(!raiser.isRemapSideEffect(&behind));
        QVERIFY(!raiser.isRemapSideEffect(&front));
    } else {
        // Past the time the raiser gives the compositor, no new map followed.
        QTest::qWait(int(WindowRaiser::kActivationTimeLimit.count()) * 2);
        QVERIFY(!raiser.isRemapSideEffect(&front));
    }
    QCOMPARE(events.hides, remapped ? 1 : 0);
    QCOMPARE(events.closes, 0);
    QVERIFY(behind.isVisible());
    QVERIFY(behind.isMaximized());
    QCOMPARE(field->text(), QStringLiteral("20"));
    QCOMPARE(behind.focusWidget(), field);
}

QTEST_MAIN(WindowRaiserTest)
#include "window_raiser_test.moc"
