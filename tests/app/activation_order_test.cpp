// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "calibration/form2.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "pixel_count.h"
#include "platform/widgets/controls.h"
#include "plot/window/form4.h"
#include "program_walk.h"

using app::WindowFlow;
using platform::FormId;

// A click on a window that is not in front reaches the program together
// with the window system's report that the window became active. The
// window's activation work must come first, then the click, whatever the
// order in which Qt hands the two over.
class ActivationOrderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useProgramFontsAndItalian(); }
    void activationComesBeforeTheClick_data();
    void activationComesBeforeTheClick();
    void pressBeforeTheReportActivatesOnce();
    void keyReleasedWithoutItsPress_data();
    void keyReleasedWithoutItsPress();
    void activationDuringNewMap_data();
    void activationDuringNewMap();
};

namespace {

QWidget* windowOf(const WindowFlow& flow, FormId id) {
    switch (id) {
        case FormId::Form1:
            return flow.form1();
        case FormId::Form2:
            return flow.form2();
        case FormId::Form3:
            return flow.form3();
        case FormId::Form4:
            return flow.form4();
    }
    return nullptr;
}

// Asks for `window` to become active and, as soon as Qt reports it, before
// any event queued behind the report, lets `click` deliver the user's click:
// what a window system does when the click is what activates the window.
bool activateAndClick(WindowFlow& flow, FormId id, const std::function<void()>& click) {
    auto* window = static_cast<platform::FormWindow*>(windowOf(flow, id));
    bool clicked = false;
    QMetaObject::Connection connection;
    connection = QObject::connect(window, &platform::FormWindow::systemActivated, window, [&] {
        QObject::disconnect(connection);
        clicked = true;
        click();
    });
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitFor([&] { return clicked; })) {
        QObject::disconnect(connection);
        return false;
    }
    settle();
    return true;
}

void clickOn(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

bool isRed(const QLineEdit* box) {
    return box->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

bool isClear(const plot::Form4* form4) {
    const QImage& image = form4->drawing().image();
    return countPixels(image, image.pixel(0, 0)) == image.width() * image.height();
}

using Scenario = std::function<void(WindowFlow&)>;

void nothing(WindowFlow&) {}

// Whether the clicked window's activation work had run when its button
// went down.
bool readyAtPress = false;

// A rejected m, corrected but still red: only an activation whitens it.
void correctedRedField(WindowFlow& flow) {
    flow.form3()->Text2->setText(QStringLiteral("y"));
    flow.form3()->LeggiText2();
    flow.form3()->Text2->setText(QStringLiteral("10"));
    QVERIFY(isRed(flow.form3()->Text2));
}

}  // namespace

void ActivationOrderTest::activationComesBeforeTheClick_data() {
    QTest::addColumn<int>("front");         // the window in front before the click
    QTest::addColumn<int>("clicked");       // the window clicked, behind it
    QTest::addColumn<Scenario>("prepare");  // with the front window in front
    QTest::addColumn<Scenario>("click");
    QTest::addColumn<Scenario>("check");
    QTest::addColumn<QStringList>("messages");

    // The activation resets the ratio to 0,51: "OK - continua" refuses.
    QTest::newRow("calibration OK")
        << int(FormId::Form4) << int(FormId::Form2) << Scenario(nothing)
        << Scenario([](WindowFlow& flow) { clickOn(flow.form2()->Command1); })
        << Scenario([](WindowFlow& flow) { QCOMPARE(flow.form2()->Incr(), 0.51); })
        << QStringList{QStringLiteral("Impostare la risoluzione SCHERMO")};
    // The reset comes first, the bar's step after it and it stays.
    QTest::newRow("calibration bar")
        << int(FormId::Form4) << int(FormId::Form2) << Scenario(nothing)
        << Scenario([](WindowFlow& flow) {
               QScrollBar* bar = flow.form2()->HScroll1;
               clickOn(bar, {bar->width() - 3, bar->height() / 2});
           })
        << Scenario([](WindowFlow& flow) {
               QCOMPARE(flow.form2()->HScroll1->value(), 15);
               QCOMPARE(flow.form2()->Incr(), 0.81);
               QCOMPARE(flow.form2()->Text1->text(), QStringLiteral("0,81"));
           })
        << QStringList{};
    // The fields are whitened first; the rejected q is painted red after.
    QTest::newRow("parameters AVANTI")
        << int(FormId::Form4) << int(FormId::Form3) << Scenario(correctedRedField)
        << Scenario([](WindowFlow& flow) {
               parameters::Form3* form3 = flow.form3();
               form3->Text1->setText(QStringLiteral("x"));
               QObject::connect(form3->Command2, &QPushButton::pressed, form3,
                                [form3] { readyAtPress = !isRed(form3->Text2); });
               clickOn(form3->Command2);
           })
        << Scenario([](WindowFlow& flow) {
               QVERIFY(readyAtPress);
               QVERIFY(isRed(flow.form3()->Text1));
               QVERIFY(flow.form3()->Text1->text().isEmpty());
               QVERIFY(!flow.form3()->PQ.holdsValue());
               QVERIFY(!isRed(flow.form3()->Text2));
           })
        << QStringList{QStringLiteral("Parametro q non è un numero")};
    // One more plot, then the clear: the window is left clean.
    QTest::newRow("plot clear") << int(FormId::Form3) << int(FormId::Form4) << Scenario(nothing)
                                << Scenario(
                                       [](WindowFlow& flow) { clickOn(flow.form4()->Command2); })
                                << Scenario([](WindowFlow& flow) {
                                       QVERIFY(isClear(flow.form4()));
                                       QCOMPARE(flow.form3()->Miocolor, std::int16_t(2));
                                       QTRY_VERIFY(flow.form3()->isActiveWindow());
                                   })
                                << QStringList{};
    // One more plot, kept, and the parameters in front again.
    QTest::newRow("plot RIPRENDI")
        << int(FormId::Form3) << int(FormId::Form4) << Scenario(nothing)
        << Scenario([](WindowFlow& flow) {
               parameters::Form3* form3 = flow.form3();
               QObject::connect(flow.form4()->Command1, &QPushButton::pressed, form3,
                                [form3] { readyAtPress = form3->Miocolor == 2; });
               clickOn(flow.form4()->Command1);
           })
        << Scenario([](WindowFlow& flow) {
               QVERIFY(readyAtPress);
               QVERIFY(!isClear(flow.form4()));
               QCOMPARE(flow.form3()->Miocolor, std::int16_t(2));
               QTRY_VERIFY(flow.form3()->isActiveWindow());
           })
        << QStringList{};
}

void ActivationOrderTest::activationComesBeforeTheClick() {
    QFETCH(int, front);
    QFETCH(int, clicked);
    QFETCH(Scenario, prepare);
    QFETCH(Scenario, click);
    QFETCH(Scenario, check);
    QFETCH(QStringList, messages);

    WindowFlow flow;
    QVERIFY(walkToPlot(flow, 14));  // Incr 0,79
    QCOMPARE(flow.form2()->Incr(), 0.79);
    QVERIFY(bringToFront(windowOf(flow, FormId(front))));
    MessageBoxWatcher watcher;
    readyAtPress = false;
    prepare(flow);
    watcher.forget();

    QVERIFY(activateAndClick(flow, FormId(clicked), [&] { click(flow); }));
    check(flow);
    QCOMPARE(watcher.texts(), messages);
}

void ActivationOrderTest::pressBeforeTheReportActivatesOnce() {
    // Some window systems hand over the press before their word that the
    // clicked window is active: the press counts as the activation.
    WindowFlow flow;
    QVERIFY(walkToPlot(flow, 14));
    calibration::Form2* form2 = flow.form2();
    MessageBoxWatcher watcher;
    clickOn(form2->Command1);
    QCOMPARE(watcher.texts(), QStringList{QStringLiteral("Impostare la risoluzione SCHERMO")});
    QCOMPARE(form2->Incr(), 0.51);

    // The report that follows names the window already in front.
    form2->HScroll1->setValue(20);
    QVERIFY(bringToFront(form2));
    QCOMPARE(form2->Incr(), 0.91);
}

// The key that shows a window (Return on a button) is released once the new
// window has the keyboard: that release alone is no input for the window and
// leaves its activation work to run in its turn, for its final size. A key
// pressed there runs the work first.
void ActivationOrderTest::keyReleasedWithoutItsPress_data() {
    QTest::addColumn<bool>("pressed");
    QTest::newRow("key pressed and released") << true;
    QTest::newRow("key released alone") << false;
}

void ActivationOrderTest::keyReleasedWithoutItsPress() {
    QFETCH(bool, pressed);
    WindowFlow flow;
    QVERIFY(walkToPlot(flow, 14));
    parameters::Form3* form3 = flow.form3();
    int runs = 0;
    QObject::connect(&flow, &WindowFlow::formActivated, form3,
                     [&runs](FormId id) { runs += id == FormId::Form3; });
    bool ranAtKey = false;
    QVERIFY(activateAndClick(flow, FormId::Form3, [&] {
        if (pressed) {
            QTest::keyPress(form3, Qt::Key_Shift);
        }
        QTest::keyRelease(form3, Qt::Key_Shift);
        ranAtKey = runs == 1;
    }));
    QCOMPARE(ranAtKey, pressed);
    QTRY_COMPARE(runs, 1);
}

// Where the compositor has no activation protocol a window brought back is mapped anew. The compositor may
// keep the keyboard away from it; the user brings the introduction window to
// the front meanwhile: its work runs, at the user's key or, untouched, once
// the new map is over.
void ActivationOrderTest::activationDuringNewMap_data() {
    QTest::addColumn<bool>("keyPressed");
    QTest::newRow("key pressed in it") << true;
    QTest::newRow("left alone") << false;
}

void ActivationOrderTest::activationDuringNewMap() {
    QFETCH(bool, keyPressed);
    WindowFlow flow(app::WindowSystem::Wayland, false);
    QVERIFY(walkToPlot(flow, 14));
    // The compositor never says that the parameter window is active.
    struct NoActivation : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            return event->type() == QEvent::WindowActivate;
        }
    } noActivation;
    flow.form3()->installEventFilter(&noActivation);
    int runs = 0;
    QObject::connect(&flow, &WindowFlow::formActivated, flow.form1(),
                     [&runs](FormId id) { runs += id == FormId::Form1; });

    flow.showForm(FormId::Form3);
    QVERIFY(bringToFront(flow.form1()));
    if (keyPressed) {
        QTest::keyPress(flow.form1(), Qt::Key_Shift);
        QCOMPARE(runs, 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, int(app::WindowRaiser::kRemapTimeLimit.count()) * 3);
}

QTEST_MAIN(ActivationOrderTest)
#include "activation_order_test.moc"
