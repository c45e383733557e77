// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <utility>
#include <vector>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "program_walk.h"
#include "typesetting/explanatory_panel.h"

using app::WindowFlow;

// The real windows on the offscreen platform: what each button shows, when
// activation work runs, and how the program ends.
class WindowFlowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests; the expected texts have the Italian decimal comma, as in "0,51".
    void initTestCase() { useProgramFontsAndItalian(); }
    void startsOnTheIntroductionOnly();
    void introductionKeepsItsLayoutWhenResized();
    void avantiTwiceKeepsOneCalibrationWindowAndResetsIt();
    void okAtTheStartingRatioOnlyShowsTheMessage();
    void closedMessageBoxDoesNotRerunTheActivation();
    void okAfterTheBarMovedShowsTheParameters();
    void switchingWindowsRerunsTheActivation();
    void closedWindowComesBackAsItWas();
    void esciEndsTheProgram();
};

// The other windows are made when first shown, so their accessors give null until then.
void WindowFlowTest::startsOnTheIntroductionOnly() {
    WindowFlow flow;
    flow.start();
    QVERIFY(flow.form1());
    QVERIFY(flow.form1()->isVisible());
    QVERIFY(!flow.form1()->isMaximized());
    QCOMPARE(flow.form1()->windowTitle(), QStringLiteral("Form1"));
    QVERIFY(!flow.form2() && !flow.form3() && !flow.form4());
}

void WindowFlowTest::introductionKeepsItsLayoutWhenResized() {
    WindowFlow flow;
    flow.start();
    intro::Form1* form1 = flow.form1();
    QVERIFY(waitForActivation(form1));
    // 15 twips make a pixel: 11670 / 15 = 778 and 8565 / 15 = 571. The two rectangles below
    // convert the same way.
    QCOMPARE(form1->size(), QSize(778, 571));  // 11670 x 8565 twips
    const QRect panel(46, 20, 681, 473);       // 690, 300, 10215 x 7095 twips
    const QRect button(280, 496, 193, 57);     // 4200, 7440, 2895 x 855 twips
    QCOMPARE(form1->OLE1->geometry(), panel);
    QCOMPARE(form1->Command1->geometry(), button);
    QCOMPARE(form1->Command1->text(), QStringLiteral("AVANTI"));
    // One size below and one above the starting 778 x 571. At 400 x 300 the button, whose top is
    // at 496, lies wholly outside the window and still must not move.
    for (const QSize size : {QSize(400, 300), QSize(1200, 900)}) {
        form1->resize(size);
        QTRY_COMPARE(form1->size(), size);
        QCOMPARE(form1->OLE1->geometry(), panel);
        QCOMPARE(form1->Command1->geometry(), button);
    }
    // With the focus on the button, Enter and the space bar press it.
    form1->Command1->setFocus();
    QTest::keyClick(form1->Command1, Qt::Key_Return);
    QVERIFY(flow.form2());
    QVERIFY(waitForActivation(flow.form2()));
    QVERIFY(bringToFront(form1));
    // Moves the ratio off 0.51, to 0.59; otherwise the last check would pass even if the space bar
    // had pressed nothing.
    flow.form2()->HScroll1->setValue(4);
    form1->Command1->setFocus();
    QTest::keyClick(form1->Command1, Qt::Key_Space);
    QVERIFY(waitForActivation(flow.form2()));
    QTRY_COMPARE(flow.form2()->Incr(), 0.51);
}

void WindowFlowTest::avantiTwiceKeepsOneCalibrationWindowAndResetsIt() {
    WindowFlow flow;
    calibration::Form2* form2 = walkToCalibration(flow);
    QVERIFY(form2);
    QVERIFY(form2->isMaximized());
    QCOMPARE(form2->windowTitle(), QStringLiteral("Form2"));
    // Retried, because the activation work that fills the box may run on a later turn of the event
    // loop.
    QTRY_COMPARE(form2->Text1->text(), QStringLiteral("0,51"));

    form2->HScroll1->setValue(12);
    // Each step of the bar adds 0.02 to the starting ratio: 0.51 + 12 x 0.02 = 0.75. The other
    // ratios expected in these tests follow from the same sum.
    QCOMPARE(form2->Incr(), 0.75);
    QCOMPARE(form2->Text1->text(), QStringLiteral("0,75"));

    // Form1 has to take the front first, so that the click makes Form2 active anew.
    QVERIFY(bringToFront(flow.form1()));
    flow.form1()->Command1->click();
    QVERIFY(waitForActivation(form2));
    // The second click reuses the window instead of making another.
    QCOMPARE(flow.form2(), form2);
    QTRY_COMPARE(form2->Incr(), 0.51);
    QCOMPARE(form2->Text1->text(), QStringLiteral("0,51"));
    // The bar keeps its place; only moving it again is accepted.
    QCOMPARE(form2->HScroll1->value(), 12);
    // The list includes hidden top-level windows, so a second Form2 would be counted even if it
    // were never visible.
    const auto tops = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(tops.begin(), tops.end(),
                           [](QWidget* w) { return qobject_cast<calibration::Form2*>(w); }),
             1);
}

void WindowFlowTest::okAtTheStartingRatioOnlyShowsTheMessage() {
    WindowFlow flow;
    calibration::Form2* form2 = walkToCalibration(flow);
    QVERIFY(form2);
    // Must exist before the click: the box opens and closes inside click(), and the watcher
    // records it meanwhile.
    MessageBoxWatcher watcher;
    form2->Command1->click();
    QCOMPARE(watcher.texts(), QStringList{QStringLiteral("Impostare la risoluzione SCHERMO")});
    const auto& seen = watcher.seen().front();
    QCOMPARE(seen.title, QStringLiteral("Paraboloide"));
    QVERIFY(!seen.hasIcon);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    // With the bar unmoved the click goes no further than the message: the parameter window is not
    // even created.
    QVERIFY(!flow.form3());
    QCOMPARE(form2->Incr(), 0.51);
}

void WindowFlowTest::closedMessageBoxDoesNotRerunTheActivation() {
    WindowFlow flow;
    calibration::Form2* form2 = walkToCalibration(flow);
    QVERIFY(form2);
    // Whatever is typed into the ratio box stays until the next activation.
    form2->Text1->setText(QStringLiteral("typed"));
    MessageBoxWatcher watcher;
    // The bar has not moved, so this click opens the box rather than the next window.
    form2->Command1->click();
    QCOMPARE(watcher.seen().size(), 1);
    // Stands for the activation the window gets when the box has gone. Had the work run again, the
    // box would read "0,51".
    sendActivate(form2);
    QCOMPARE(form2->Text1->text(), QStringLiteral("typed"));

    // Likewise coming back from another application with the bar moved.
    form2->HScroll1->setValue(5);
    sendActivate(form2);
    // 0.51 + 5 x 0.02; a rerun would have put it back to 0.51.
    QCOMPARE(form2->Incr(), 0.61);
}

void WindowFlowTest::okAfterTheBarMovedShowsTheParameters() {
    WindowFlow flow;
    calibration::Form2* form2 = walkToCalibration(flow);
    QVERIFY(form2);
    // Any move off the start would do; three steps give 0.57, which lets OK go on without the
    // message.
    form2->HScroll1->setValue(3);
    MessageBoxWatcher watcher;
    form2->Command1->click();
    QVERIFY(watcher.seen().isEmpty());
    QVERIFY(flow.form3());
    QVERIFY(waitForActivation(flow.form3()));
    QVERIFY(flow.form3()->isMaximized());
    QCOMPARE(flow.form3()->windowTitle(), QStringLiteral("Form3"));
    QVERIFY(form2->isVisible());  // stays open beneath
}

void WindowFlowTest::switchingWindowsRerunsTheActivation() {
    WindowFlow flow;
    calibration::Form2* form2 = walkToCalibration(flow);
    QVERIFY(form2);
    form2->HScroll1->setValue(20);
    QCOMPARE(form2->Incr(), 0.91);
    QVERIFY(bringToFront(flow.form1()));
    // Losing the front changes nothing; the reset belongs to the window's next activation.
    QCOMPARE(form2->Incr(), 0.91);
    // The flow says when the work starts and when it has run (the
    // benchmarks time a plot between the two).
    std::vector<std::pair<platform::FormId, double>> starting, done;
    // Connected after Form1 came to the front, so that the lists hold what follows from Form2's
    // return. Each entry stores the ratio at the moment of the signal, which places the signal
    // before or after the reset.
    connect(&flow, &WindowFlow::formActivating, this,
            [&](platform::FormId id) { starting.emplace_back(id, form2->Incr()); });
    connect(&flow, &WindowFlow::formActivated, this,
            [&](platform::FormId id) { done.emplace_back(id, form2->Incr()); });
    QVERIFY(bringToFront(form2));
    QTRY_COMPARE(form2->Incr(), 0.51);
    using Seen = std::vector<std::pair<platform::FormId, double>>;
    // Comparing whole lists also proves that each signal came once. The ratios inside are compared
    // exactly, whereas QCOMPARE on a lone double allows a small tolerance.
    QCOMPARE(starting, (Seen{{platform::FormId::Form2, 0.91}}));
    QCOMPARE(done, (Seen{{platform::FormId::Form2, 0.51}}));
}

void WindowFlowTest::closedWindowComesBackAsItWas() {
    WindowFlow flow;
    calibration::Form2* form2 = walkToCalibration(flow);
    QVERIFY(form2);
    form2->HScroll1->setValue(7);
    form2->showNormal();  // the user un-maximized it before closing it
    QTRY_VERIFY(!form2->isMaximized());
    // Closing hides the window but keeps the object with its ratio and bar, 0.51 + 7 x 0.02 =
    // 0.65, and the program goes on.
    form2->close();
    QVERIFY(!form2->isVisible());
    QCOMPARE(form2->Incr(), 0.65);
    QCOMPARE(form2->HScroll1->value(), 7);
    QVERIFY(!flow.hasEnded());

    flow.showForm(platform::FormId::Form2);
    QVERIFY(waitForActivation(form2));
    QCOMPARE(flow.form2(), form2);
    // The bar and the ratio part here: the bar stays at 7 while the activation sets the ratio back
    // to 0.51.
    QCOMPARE(form2->HScroll1->value(), 7);
    QTRY_COMPARE(form2->Incr(), 0.51);  // shown again: its activation runs
    QVERIFY(form2->isMaximized());      // and it opens as it first did
}

void WindowFlowTest::esciEndsTheProgram() {
    WindowFlow flow;
    calibration::Form2* form2 = walkToCalibration(flow);
    QVERIFY(form2);
    QSignalSpy ended(&flow, &WindowFlow::programEnded);
    // Gives a ratio of 0.57, a mark that an activation run after the end would wipe out.
    form2->HScroll1->setValue(3);
    form2->Command3->click();
    // The signal comes during the click itself, with no wait, and both open windows are hidden by
    // then.
    QCOMPARE(ended.count(), 1);
    QVERIFY(flow.hasEnded());
    QVERIFY(!form2->isVisible());
    QVERIFY(!flow.form1()->isVisible());
    // No handler runs after the end.
    sendActivate(form2);
    // After the end a request to show a window is ignored, so Form3 is not created.
    flow.showForm(platform::FormId::Form3);
    QVERIFY(!flow.form3());
    // Still 0.51 + 3 x 0.02: the activation sent above did not reset it.
    QCOMPARE(form2->Incr(), 0.57);
}

QTEST_MAIN(WindowFlowTest)
#include "window_flow_test.moc"
