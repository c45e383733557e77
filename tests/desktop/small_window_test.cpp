// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "message_box_watcher.h"
#include "platform/widgets/client_scroller.h"
#include "platform/widgets/controls.h"
#include "plot/window/form4.h"
#include "program_walk.h"

using app::WindowFlow;
using platform::ClientScroller;
using platform::FormWindow;

// A window too small for its controls (a small screen, a large scale factor)
// keeps every control within reach: it scrolls where a control lies out of
// view, and the controls keep their design positions and sizes relative to
// one another.
class SmallWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useProgramFontsAndItalian(); }
    void everyControlCanBeScrolledIntoView_data();
    void everyControlCanBeScrolledIntoView();
    void barsOnlyWhereAControlIsOutOfView_data();
    void barsOnlyWhereAControlIsOutOfView();
    void aWindowOpensUnscrolled();
    void onlyTheUsersFocusMovesScroll_data();
    void onlyTheUsersFocusMovesScroll();
    void focusBringsTheControlIntoView();
    void focusShowsTheStartOfAControlWiderThanTheView();
    void anArrowScrollsByTwentyPixels();
    void windowsOpenWithinASmallScreen();
};

namespace {

// A window without the rest of the program.
class NoNavigator final : public platform::Navigator {
public:
    void showForm(platform::FormId) override {}
    void endProgram() override {}
};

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

bool shows(const QScrollBar* bar) {
    return bar != nullptr && bar->isVisible();
}

// Shows the window in normal state at a client size, in front and active.
bool showAt(FormWindow* window, QSize client) {
    window->showNormal();
    if (!QTest::qWaitFor([window] { return !window->isMaximized(); })) {
        return false;
    }
    window->resize(client);
    if (!QTest::qWaitFor([window, client] { return window->size() == client; })) {
        return false;
    }
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The parameter window alone, opened at 700 x 451: "AVANTI" and the advice
// panel lie below the view and the panel past its right edge, and the first
// field (Text1, 705 px to its right end) runs 5 px past the window's edge
// and a bar's width more past the vertical bar.
constexpr QSize kSmallParameters(700, 451);

}  // namespace

void SmallWindowTest::everyControlCanBeScrolledIntoView_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QSize>("client");
    QTest::newRow("Form1 narrow and low") << 1 << QSize(420, 300);
    QTest::newRow("Form2 low") << 2 << QSize(700, 260);
    QTest::newRow("Form3 narrow and low") << 3 << QSize(500, 380);
    QTest::newRow("Form3 a little too low") << 3 << QSize(900, 534);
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

void SmallWindowTest::barsOnlyWhereAControlIsOutOfView_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    // Form1's panel ends at 727 px, its button at 553 px; Form2's red label
    // at 633 px; Form4's buttons at 161 px.
    QTest::newRow("Form1 at its design size") << 1 << QSize(778, 571) << false << false;
    QTest::newRow("Form1 just holding its controls") << 1 << QSize(727, 553) << false << false;
    QTest::newRow("Form1 a pixel narrower") << 1 << QSize(726, 700) << true << false;
    QTest::newRow("Form1 a pixel lower") << 1 << QSize(900, 552) << false << true;
    // A bar takes room from the other direction.
    QTest::newRow("Form1 a pixel narrower, its button just in")
        << 1 << QSize(726, 558) << true << true;
    QTest::newRow("Form1 a pixel lower, its panel just in") << 1 << QSize(732, 552) << true << true;
    QTest::newRow("Form2 at 700 x 451") << 2 << QSize(700, 451) << false << false;
    QTest::newRow("Form2 a pixel narrower than its label") << 2 << QSize(632, 451) << true << false;
    QTest::newRow("Form3 at 700 x 451") << 3 << kSmallParameters << true << true;
    QTest::newRow("Form4 at 700 x 451") << 4 << QSize(700, 451) << false << false;
    QTest::newRow("Form4 a pixel lower than its buttons") << 4 << QSize(700, 160) << false << true;
}

void SmallWindowTest::barsOnlyWhereAControlIsOutOfView() {
    QFETCH(int, form);
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    Program program;
    QVERIFY(program.walk());
    FormWindow* window = program.window(form);
    QVERIFY(showAt(window, client));
    QCOMPARE(shows(window->scroller().horizontalBar()), horizontal);
    QCOMPARE(shows(window->scroller().verticalBar()), vertical);
    QCOMPARE(window->scroller().offset(), QPoint(0, 0));
}

void SmallWindowTest::aWindowOpensUnscrolled() {
    NoNavigator navigator;
    parameters::Form3 form3(navigator);
    form3.resize(kSmallParameters);
    form3.show();
    form3.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form3));
    // The first focus lands on Text1, which runs past the edge: the window
    // shows its top-left corner all the same.
    QTRY_COMPARE(QApplication::focusWidget(), form3.Text1);
    QVERIFY(shows(form3.scroller().horizontalBar()) && shows(form3.scroller().verticalBar()));
    QCOMPARE(form3.scroller().offset(), QPoint(0, 0));
    QCOMPARE(form3.Text1->geometry(), QRect(656, 136, 49, 33));
}

void SmallWindowTest::onlyTheUsersFocusMovesScroll_data() {
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("follows");
    QTest::newRow("Tab") << Qt::TabFocusReason << true;
    QTest::newRow("Shift+Tab") << Qt::BacktabFocusReason << true;
    QTest::newRow("shortcut") << Qt::ShortcutFocusReason << true;
    QTest::newRow("screen reader") << Qt::OtherFocusReason << true;
    QTest::newRow("click") << Qt::MouseFocusReason << false;
    QTest::newRow("window activated") << Qt::ActiveWindowFocusReason << false;
    QTest::newRow("menu closed") << Qt::PopupFocusReason << false;
}

void SmallWindowTest::onlyTheUsersFocusMovesScroll() {
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, follows);
    NoNavigator navigator;
    parameters::Form3 form3(navigator);
    form3.resize(kSmallParameters);
    form3.show();
    form3.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form3));
    form3.Command1->setFocus(Qt::TabFocusReason);  // whole in view: no scroll
    QCOMPARE(form3.scroller().offset(), QPoint(0, 0));
    const int hidden = 705 - form3.scroller().verticalBar()->x();
    QVERIFY(hidden > 5);
    form3.Text1->setFocus(reason);
    QCOMPARE(form3.scroller().offset(), QPoint(follows ? hidden : 0, 0));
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
    // Scrolled there, the window grows a little and still shows it.
    form3->resize(401, 301);
    QTRY_COMPARE(form3->size(), QSize(401, 301));
    QVERIFY(view(form3).contains(form3->Command2->geometry()));
    form3->Text6->setFocus(Qt::BacktabFocusReason);
    QTRY_VERIFY(view(form3).contains(form3->Text6->mapTo(form3, QPoint(0, 0))));
}

void SmallWindowTest::focusShowsTheStartOfAControlWiderThanTheView() {
    Program program;
    QVERIFY(program.walk());
    calibration::Form2* form2 = program.flow.form2();
    // The calibration bar spans 32 to 425 px: wider than the window.
    QVERIFY(showAt(form2, QSize(300, 451)));
    QVERIFY(shows(form2->scroller().horizontalBar()));
    form2->Command3->setFocus(Qt::TabFocusReason);
    form2->HScroll1->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(form2->HScroll1->x(), 0);
    QCOMPARE(form2->scroller().offset(), QPoint(32, 0));
}

void SmallWindowTest::anArrowScrollsByTwentyPixels() {
    NoNavigator navigator;
    parameters::Form3 form3(navigator);
    form3.resize(kSmallParameters);
    form3.show();
    form3.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form3));
    QScrollBar* bar = form3.scroller().verticalBar();
    QVERIFY(shows(bar));
    const QRect before = form3.Text1->geometry();
    // A click on the bar's lower arrow, as the user makes it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    QTRY_COMPARE(form3.scroller().offset(), QPoint(0, 20));
    QCOMPARE(form3.Text1->geometry(), before.translated(0, -20));
}

void SmallWindowTest::windowsOpenWithinASmallScreen() {
    // Run by small_window_test_640x480, on an offscreen screen of that size.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (available.size() != QSize(640, 480)) {
        QSKIP("run by small_window_test_640x480");
    }
    Program program;
    QVERIFY(program.walk());
    for (int number = 1; number <= 4; ++number) {
        FormWindow* window = program.window(number);
        QVERIFY(window);
        const QString name = window->windowTitle();
        QVERIFY2(window->frameGeometry().width() <= available.width() &&
                     window->frameGeometry().height() <= available.height(),
                 qPrintable(QStringLiteral("%1 opens at %2x%3")
                                .arg(name)
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        // What is cut can be scrolled to: a bar wherever a control lies beyond.
        for (QWidget* control : controlsOf(window)) {
            if (!control->isVisible()) {
                continue;
            }
            const QRect area = view(window);
            if (control->geometry().right() > area.right()) {
                QVERIFY2(shows(window->scroller().horizontalBar()), qPrintable(name));
            }
            if (control->geometry().bottom() > area.bottom()) {
                QVERIFY2(shows(window->scroller().verticalBar()), qPrintable(name));
            }
        }
    }
    // Form1, 778 x 571 by design, is cut on both sides.
    QVERIFY(shows(program.window(1)->scroller().verticalBar()));
}

QTEST_MAIN(SmallWindowTest)
#include "small_window_test.moc"
