#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "message_box_watcher.h"
#include "platform/client_scroller.h"
#include "platform/controls.h"
#include "plot/form4.h"
#include "program_walk.h"

using app::WindowFlow;
using platform::ClientScroller;
using platform::FormWindow;

// A window smaller than its design size (a small screen, a large scale
// factor) keeps every control within reach: it scrolls, and the controls keep
// their design positions and sizes relative to one another.
class SmallWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useProgramFontsAndItalian(); }
    void everyControlCanBeScrolledIntoView_data();
    void everyControlCanBeScrolledIntoView();
    void focusBringsTheControlIntoView();
};

namespace {

// The windows of a program walked to the plot window.
struct Program {
    WindowFlow flow;
    MessageBoxWatcher watcher;

    bool walk() { return walkToPlot(flow, 12); }

    FormWindow* window(int number) const {
        switch (number) {
            case 1:
                return flow.form1();
            case 2:
                return flow.form2();
            case 3:
                return flow.form3();
            default:
                return flow.form4();
        }
    }
};

// The window's controls (not the bars that scroll them), with their
// geometry relative to the window.
QList<QWidget*> controlsOf(const FormWindow* window) {
    const ClientScroller& scroller = window->scroller();
    QList<QWidget*> controls;
    for (QObject* child : window->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && !control->isWindow() && control != scroller.horizontalBar() &&
            control != scroller.verticalBar()) {
            controls << control;
        }
    }
    return controls;
}

QRect view(const FormWindow* window) {
    const ClientScroller& scroller = window->scroller();
    QRect area = window->rect();
    if (scroller.verticalBar() && scroller.verticalBar()->isVisible()) {
        area.setRight(scroller.verticalBar()->x() - 1);
    }
    if (scroller.horizontalBar() && scroller.horizontalBar()->isVisible()) {
        area.setBottom(scroller.horizontalBar()->y() - 1);
    }
    return area;
}

void scrollTo(const FormWindow* window, int x, int y) {
    window->scroller().horizontalBar()->setValue(x);
    window->scroller().verticalBar()->setValue(y);
}

}  // namespace

void SmallWindowTest::everyControlCanBeScrolledIntoView_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QSize>("client");
    QTest::newRow("Form1 narrow and low") << 1 << QSize(420, 300);
    QTest::newRow("Form2 low") << 2 << QSize(700, 260);
    QTest::newRow("Form3 narrow and low") << 3 << QSize(500, 380);
    QTest::newRow("Form3 a little too low") << 3 << QSize(900, 590);
    QTest::newRow("Form4 narrow") << 4 << QSize(180, 452);
}

void SmallWindowTest::everyControlCanBeScrolledIntoView() {
    QFETCH(int, form);
    QFETCH(QSize, client);
    Program program;
    QVERIFY(program.walk());
    FormWindow* window = program.window(form);
    window->showNormal();
    QTRY_VERIFY(!window->isMaximized());
    const QList<QWidget*> controls = controlsOf(window);
    window->resize(1200, 900);
    QTRY_COMPARE(window->size(), QSize(1200, 900));
    QList<QRect> design;
    for (QWidget* control : controls) {
        design << control->geometry();
    }

    window->resize(client);
    QTRY_COMPARE(window->size(), client);
    QVERIFY(window->scroller().horizontalBar() && window->scroller().verticalBar());
    const QRect visible = view(window);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QCOMPARE(controls[i]->geometry(), design[i]);  // not scrolled yet
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        // The bars bring the control into view: whole, or as much of it as
        // the view can hold from its top-left corner.
        const QRect place = design[i];
        const int x = place.width() > visible.width()
                          ? place.left()
                          : std::max(0, place.right() + 1 - visible.width());
        const int y = place.height() > visible.height()
                          ? place.top()
                          : std::max(0, place.bottom() + 1 - visible.height());
        scrollTo(window, x, y);
        const QRect shown = visible & control->geometry();
        QCOMPARE(shown.width(), std::min(place.width(), visible.width()));
        QCOMPARE(shown.height(), std::min(place.height(), visible.height()));
        QCOMPARE(control->size(), design[i].size());
        QCOMPARE(control->pos(), design[i].topLeft() - QPoint(x, y));
    }

    // Large again: no bars, every control back at its design place.
    window->resize(1200, 900);
    QTRY_COMPARE(window->size(), QSize(1200, 900));
    QVERIFY(!window->scroller().horizontalBar()->isVisible());
    QVERIFY(!window->scroller().verticalBar()->isVisible());
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QCOMPARE(controls[i]->geometry(), design[i]);
    }
}

void SmallWindowTest::focusBringsTheControlIntoView() {
    Program program;
    QVERIFY(program.walk());
    parameters::Form3* form3 = program.flow.form3();
    form3->showNormal();
    QTRY_VERIFY(!form3->isMaximized());
    form3->resize(400, 300);
    QTRY_COMPARE(form3->size(), QSize(400, 300));
    form3->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form3));
    // "AVANTI" lies beyond the bottom right corner: tabbing to it scrolls.
    form3->Command2->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view(form3).contains(form3->Command2->geometry()));
    form3->Text6->setFocus(Qt::BacktabFocusReason);
    QTRY_VERIFY(view(form3).contains(form3->Text6->mapTo(form3, QPoint(0, 0))));
}

QTEST_MAIN(SmallWindowTest)
#include "small_window_test.moc"
