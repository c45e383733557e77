// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/window_flow.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "program_walk.h"

using app::WindowFlow;
using app::WindowSystem;

// On Wayland the compositor may give the keyboard to a window of the program
// while one of its message boxes is open: a click on the window under the box,
// or on another one. The box comes back to the front, and the keys the user
// types next reach it and close it as under an X11 window manager.
class MessageBoxKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useProgramFontsAndItalian(); }
    void keysReachTheBox_data();
    void keysReachTheBox();
};

namespace {
using WindowOf = std::function<QWidget*(const WindowFlow&)>;
}

void MessageBoxKeyboardTest::keysReachTheBox_data() {
    QTest::addColumn<WindowSystem>("system");
    QTest::addColumn<WindowOf>("clicked");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closed");
    const WindowOf form2 = [](const WindowFlow& flow) { return flow.form2(); };
    const WindowOf form1 = [](const WindowFlow& flow) { return flow.form1(); };
    QTest::newRow("Return after a click on the window under it")
        << WindowSystem::Wayland << form2 << int(Qt::Key_Return) << true;
    QTest::newRow("space") << WindowSystem::Wayland << form2 << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << WindowSystem::Wayland << form2 << int(Qt::Key_Escape) << true;
    QTest::newRow("Return after a click on another window")
        << WindowSystem::Wayland << form1 << int(Qt::Key_Return) << true;
    // An X11 window manager keeps the keyboard on a modal box itself.
    QTest::newRow("X11: left to the window manager")
        << WindowSystem::X11 << form2 << int(Qt::Key_Return) << false;
}

void MessageBoxKeyboardTest::keysReachTheBox() {
    QFETCH(WindowSystem, system);
    QFETCH(WindowOf, clicked);
    QFETCH(int, key);
    QFETCH(bool, closed);
    WindowFlow flow(system, true);
    calibration::Form2* form2 = walkToCalibration(flow);
    QVERIFY(form2 != nullptr);

    bool boxShown = false;
    bool boxClosedByKey = false;
    QTimer::singleShot(0, form2, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !QTest::qWaitForWindowActive(box)) {
            return;
        }
        boxShown = true;
        QPointer<QMessageBox> open = box;
        QTest::qWait(50);
        // The compositor hands the keyboard to the window clicked.
        QWidget* window = clicked(flow);
        window->activateWindow();
        QTest::qWait(50);
        // The key goes to whichever window has the keyboard now.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
        boxClosedByKey = open.isNull() || !open->isVisible();
        if (!boxClosedByKey && open) {
            open->accept();
        }
    });
    // Without moving the bar: "Impostare la risoluzione SCHERMO".
    form2->Command1->click();
    QVERIFY(boxShown);
    QCOMPARE(boxClosedByKey, closed);
}

QTEST_MAIN(MessageBoxKeyboardTest)
#include "message_box_keyboard_test.moc"
