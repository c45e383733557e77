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
#include "intro/form1.h"
#include "parameters/form3.h"
#include "platform/widgets/controls.h"
#include "plot/window/form4.h"
#include "program_walk.h"

using app::WindowFlow;

// A button that shows a window the user has minimized brings it back: the
// window is restored to its earlier state, in front, active, and its
// activation work has run.
class MinimizedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useProgramFontsAndItalian(); }
    void showingRestoresAndActivates_data();
    void showingRestoresAndActivates();
};

namespace {

using WindowOf = std::function<platform::FormWindow*(const WindowFlow&)>;
using ButtonOf = std::function<QWidget*(const WindowFlow&)>;
// Leaves a mark that only the shown window's activation work takes away,
// with the window that has the button in front.
using Prepare = std::function<void(WindowFlow&)>;
using Check = std::function<void(const WindowFlow&)>;

bool isRed(const QLineEdit* box) {
    return platform::background(box) == platform::kPureRed;
}

// The parameter window's activation whitens the fields.
void paintMRed(WindowFlow& flow) {
    platform::setBackground(flow.form3()->Text2, platform::kPureRed);
}
void mIsWhite(const WindowFlow& flow) {
    QVERIFY(!isRed(flow.form3()->Text2));
}

}  // namespace

void MinimizedWindowTest::showingRestoresAndActivates_data() {
    QTest::addColumn<WindowOf>("shown");
    QTest::addColumn<WindowOf>("front");
    QTest::addColumn<ButtonOf>("button");
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<Check>("activated");

    const WindowOf form1 = [](const WindowFlow& f) { return f.form1(); };
    const WindowOf form2 = [](const WindowFlow& f) { return f.form2(); };
    const WindowOf form3 = [](const WindowFlow& f) { return f.form3(); };
    const WindowOf form4 = [](const WindowFlow& f) { return f.form4(); };

    // The calibration's activation resets the ratio.
    QTest::newRow("AVANTI shows the calibration")
        << form2 << form1 << ButtonOf([](const WindowFlow& f) { return f.form1()->Command1; })
        << Prepare([](WindowFlow& f) { f.form2()->HScroll1->setValue(12); })
        << Check([](const WindowFlow& f) { QCOMPARE(f.form2()->Incr(), 0.51); });
    QTest::newRow("OK - continua shows the parameters")
        << form3 << form2 << ButtonOf([](const WindowFlow& f) { return f.form2()->Command1; })
        << Prepare([](WindowFlow& f) {
               f.form2()->HScroll1->setValue(12);
               paintMRed(f);
           })
        << Check(mIsWhite);
    // The plot window's activation draws one more plot: the colour number goes on.
    QTest::newRow("AVANTI shows the plot")
        << form4 << form3 << ButtonOf([](const WindowFlow& f) { return f.form3()->Command2; })
        << Prepare([](WindowFlow& f) { QCOMPARE(f.form3()->Miocolor, std::int16_t(1)); })
        << Check([](const WindowFlow& f) { QCOMPARE(f.form3()->Miocolor, std::int16_t(2)); });
    QTest::newRow("RIPRENDI shows the parameters")
        << form3 << form4 << ButtonOf([](const WindowFlow& f) { return f.form4()->Command1; })
        << Prepare(paintMRed) << Check(mIsWhite);
    QTest::newRow("Cancella e riprendi shows the parameters")
        << form3 << form4 << ButtonOf([](const WindowFlow& f) { return f.form4()->Command2; })
        << Prepare(paintMRed) << Check(mIsWhite);
}

void MinimizedWindowTest::showingRestoresAndActivates() {
    QFETCH(WindowOf, shown);
    QFETCH(WindowOf, front);
    QFETCH(ButtonOf, button);
    QFETCH(Prepare, prepare);
    QFETCH(Check, activated);

    WindowFlow flow;
    QVERIFY(walkToPlot(flow, 10));
    platform::FormWindow* window = shown(flow);
    QVERIFY(window->isMaximized());
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    QVERIFY(bringToFront(front(flow)));
    prepare(flow);
    if (QTest::currentTestFailed()) {
        return;
    }

    QTest::mouseClick(button(flow), Qt::LeftButton);
    QTRY_VERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QVERIFY(window->isMaximized());  // as it was before the user minimized it
    QTRY_COMPARE(QApplication::activeWindow(), window);
    settle();
    activated(flow);
}

QTEST_MAIN(MinimizedWindowTest)
#include "minimized_window_test.moc"
