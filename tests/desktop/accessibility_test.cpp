// SPDX-License-Identifier: GPL-3.0-or-later
// The four windows for keyboard and screen-reader users, on the offscreen
// platform: the Tab key walks the designed order, Enter and the space bar
// press the focused control, and every control, panel and message box says
// in Italian what it is.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>

#include "calibration/form2.h"
#include "intro/form1.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "platform/access/accessible_factory.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "plot/window/form4.h"
#include "typesetting/explanatory_panel.h"

namespace {

// Stands in for the window flow: records what the buttons ask for.
class RecordingNavigator final : public platform::Navigator {
public:
    // Only notes the request and opens nothing, so a pressed button leaves the test on the window
    // it was working with.
    void showForm(platform::FormId id) override { shown.push_back(id); }
    void endProgram() override { ++ends; }
    std::vector<platform::FormId> shown;
    int ends = 0;
};

// The interface belongs to Qt's own cache, so callers must not delete it. A null object gives a
// null interface, which is how a path missing from the control table shows up.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

// Qt Test runs the slots in the order they are declared, initTestCase first, and takes the rows of
// a test from the slot of the same name ending in _data. The windows are shared by the tests, so
// focus, bar position and chosen figure carry over from one to the next. Moving a slot can
// therefore break another: the Tab and arrow key tests count on a Form3 with no figure chosen yet.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tabWalksTheDesignedOrder_data();
    void tabWalksTheDesignedOrder();
    void panelShowsWhereTabStopped();
    void scrollBarFollowsTheArrowKeys();
    void figureChoiceTakesTheArrowKeys();
    void keysPressTheFocusedControl_data();
    void keysPressTheFocusedControl();
    void controlsHaveTheirItalianNames_data();
    void controlsHaveTheirItalianNames();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void panelsReadTheirPageOut_data();
    void panelsReadTheirPageOut();
    void messageBoxIsReadOutWithItsText();

private:
    platform::FormWindow* window(const QString& name) const;
    QWidget* control(const QString& path) const;
    QString nameOf(const QWidget* widget) const;
    bool activate(platform::FormWindow* w);

    // Members are destroyed from the last to the first. The navigator must outlive the windows
    // that were given it, and form4_, built on form2_ and form3_, must go before them.
    RecordingNavigator navigator_;
    std::unique_ptr<intro::Form1> form1_;
    std::unique_ptr<calibration::Form2> form2_;
    std::unique_ptr<parameters::Form3> form3_;
    std::unique_ptr<plot::Form4> form4_;
    // Keyed by "Form.Control" as the data rows write it. The pointers are borrowed from the
    // windows and own nothing.
    std::map<QString, QWidget*> controls_;
};

void AccessibilityTest::initTestCase() {
    platform::installFontSubstitutes();
    // The program's own interfaces, as main() installs them.
    platform::installAccessibleInterfaces();
    form1_ = std::make_unique<intro::Form1>(navigator_);
    form2_ = std::make_unique<calibration::Form2>(navigator_);
    form3_ = std::make_unique<parameters::Form3>(navigator_);
    // Comes last because it takes the calibration and parameter windows by reference, and these
    // have to exist already.
    form4_ = std::make_unique<plot::Form4>(navigator_, *form2_, *form3_);
    const auto* f1 = form1_.get();
    const auto* f2 = form2_.get();
    const auto* f3 = form3_.get();
    const auto* f4 = form4_.get();
    // A control missing from this table comes out as null from control() and as "?" from nameOf(),
    // so a new control needs an entry here before a row can name it.
    controls_ = {
        {"Form1.OLE1", f1->OLE1},         {"Form1.Command1", f1->Command1},
        {"Form2.Label1", f2->Label1},     {"Form2.HScroll1", f2->HScroll1},
        {"Form2.Command2", f2->Command2}, {"Form2.Text1", f2->Text1},
        {"Form2.Command1", f2->Command1}, {"Form2.Command3", f2->Command3},
        {"Form3.Frame1", f3->Frame1},     {"Form3.Label8", f3->Label8},
        {"Form3.Text6", f3->Text6},       {"Form3.Label9", f3->Label9},
        {"Form3.Text7", f3->Text7},       {"Form3.Label1", f3->Label1},
        {"Form3.Label2", f3->Label2},     {"Form3.Text1", f3->Text1},
        {"Form3.Label3", f3->Label3},     {"Form3.Text2", f3->Text2},
        {"Form3.Label4", f3->Label4},     {"Form3.Text3", f3->Text3},
        {"Form3.Frame2", f3->Frame2},     {"Form3.Option1", f3->Option1},
        {"Form3.Option2", f3->Option2},   {"Form3.Command1", f3->Command1},
        {"Form3.Command2", f3->Command2}, {"Form3.OLE1", f3->OLE1},
        {"Form4.Command1", f4->Command1}, {"Form4.Command2", f4->Command2},
        {"Form4.Command3", f4->Command3},
    };
}

platform::FormWindow* AccessibilityTest::window(const QString& name) const {
    if (name == QLatin1String("Form1")) {
        return form1_.get();
    }
    if (name == QLatin1String("Form2")) {
        return form2_.get();
    }
    if (name == QLatin1String("Form3")) {
        return form3_.get();
    }
    // Any name other than the first three ends here, so a misspelt form name in a row tests Form4
    // instead of failing.
    return form4_.get();
}

QWidget* AccessibilityTest::control(const QString& path) const {
    // Looked up with find, as operator[] would add an empty entry for an unknown path and cannot
    // be used in a const method.
    const auto found = controls_.find(path);
    return found == controls_.end() ? nullptr : found->second;
}

// The control's design name, "Command1", or "?" for a widget not in the table.
QString AccessibilityTest::nameOf(const QWidget* widget) const {
    // Searches by pointer and drops the form's part of the key: "Form3.Option1" gives "Option1".
    // With no focused widget the pointer is null, matches nothing and gives "?".
    for (const auto& [path, w] : controls_) {
        if (w == widget) {
            return path.section(QLatin1Char('.'), 1);
        }
    }
    return QStringLiteral("?");
}

// Brings the window to the front and waits until it is active; false means it did not become so in
// time. The wait matters because QApplication::focusWidget() follows the active window, and the
// one from the preceding test may still be open.
bool AccessibilityTest::activate(platform::FormWindow* w) {
    w->show();
    w->raise();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

void AccessibilityTest::tabWalksTheDesignedOrder_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("order");
    // Labels and frames keep their numbers in the design but take no focus.
    QTest::newRow("Form1") << "Form1" << QStringList{"OLE1", "Command1"};
    // The order is the one of the Tab key, not of the names: here the bar comes first and Command1
    // before Command2.
    QTest::newRow("Form2") << "Form2"
                           << QStringList{"HScroll1", "Text1", "Command1", "Command2", "Command3"};
    // The two option buttons are one stop, as a group of choices is; the
    // arrow keys move between them (figureChoiceTakesTheArrowKeys).
    QTest::newRow("Form3") << "Form3"
                           << QStringList{"Text1", "Text2", "Text3", "Command2", "Command1",
                                          "Text6", "Text7", "OLE1",  "Option1"};
    QTest::newRow("Form4") << "Form4" << QStringList{"Command3", "Command2", "Command1"};
}

// Relies on windows whose focus has not been moved yet, since it checks where the focus lies on
// opening before it presses a key.
void AccessibilityTest::tabWalksTheDesignedOrder() {
    QFETCH(QString, form);
    QFETCH(QStringList, order);
    platform::FormWindow* w = window(form);
    QVERIFY(activate(w));
    // The window opens with the focus on the first control of the order.
    QTRY_COMPARE(QApplication::focusWidget(), control(form + "." + order.front()));
    // Tab goes round the order and back to its start; Shift+Tab goes back.
    QStringList walked;
    // Sends each press to whatever holds the focus at that moment, as a keyboard does, and makes
    // as many presses as there are stops, so that the last one has to wrap round.
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << nameOf(QApplication::focusWidget());
    }
    // The start is left by the first press and reached by the last, so the expected walk is the
    // order turned by one. For Form4, Command3, Command2, Command1 becomes Command2, Command1,
    // Command3.
    QStringList expected = order.mid(1);
    expected << order.front();
    QCOMPARE(walked, expected);
    // The focus is back on the first control, so one step backwards has to wrap to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), control(form + "." + order.back()));
}

void AccessibilityTest::panelShowsWhereTabStopped() {
    intro::Form1* f = form1_.get();
    QVERIFY(activate(f));
    // Form1 has two stops, so Tab from the button wraps round to the panel. The focus arrives
    // there by a real key press, not by a call.
    f->Command1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->Command1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->OLE1);
    // An outline in the highlight colour along the page's edges, over the
    // page's background; it goes when the focus moves on.
    const QColor highlight = f->OLE1->palette().color(QPalette::Highlight);
    const QColor background = f->OLE1->palette().color(QPalette::Window);
    // One point in the top left corner and one halfway down the right edge, so that an outline
    // missing on the right is noticed as well.
    const QPoint edges[] = {{0, 0}, {f->OLE1->width() - 1, f->OLE1->height() / 2}};
    QImage focused = f->OLE1->grab().toImage();
    for (const QPoint& at : edges) {
        // The grabbed image is in device pixels and the points are in logical ones, hence the
        // factor: at a ratio of 2, x = 399 is read at 798.
        QCOMPARE(focused.pixelColor(at * focused.devicePixelRatio()), highlight);
    }
    QTest::keyClick(f->OLE1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->Command1);
    QImage unfocused = f->OLE1->grab().toImage();
    for (const QPoint& at : edges) {
        QCOMPARE(unfocused.pixelColor(at * unfocused.devicePixelRatio()), background);
    }
}

// Starts from a bar at 1, where the window opens it, and leaves it there again with the Home key.
void AccessibilityTest::scrollBarFollowsTheArrowKeys() {
    calibration::Form2* f = form2_.get();
    QVERIFY(activate(f));
    f->HScroll1->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), f->HScroll1);
    // The thumb goes the way the arrow points, one step at a time, as the
    // bar's own arrow buttons move it.
    QTest::keyClick(f->HScroll1, Qt::Key_Right);
    QCOMPARE(f->HScroll1->value(), 2);
    // Incr has to follow the bar at once: position 2 gives 2 * 0.02 + 0.51 = 0.55.
    QCOMPARE(f->Incr(), 2 * 0.02 + 0.51);
    // One step right and one left, 2 to 3 and back to 2, show that the two keys undo each other.
    QTest::keyClick(f->HScroll1, Qt::Key_Right);
    QTest::keyClick(f->HScroll1, Qt::Key_Left);
    QCOMPARE(f->HScroll1->value(), 2);
    // End and Home go to the limits of the bar, 30 and 1.
    QTest::keyClick(f->HScroll1, Qt::Key_End);
    QCOMPARE(f->HScroll1->value(), 30);
    QTest::keyClick(f->HScroll1, Qt::Key_Home);
    QCOMPARE(f->HScroll1->value(), 1);
}

// Needs a Form3 where neither option is checked, since the first arrow press behaves differently
// once one is. It ends with Option1 chosen, which later tests find.
void AccessibilityTest::figureChoiceTakesTheArrowKeys() {
    parameters::Form3* f = form3_.get();
    QVERIFY(activate(f));
    f->Option1->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), f->Option1);
    // With no figure chosen yet, an arrow only moves; the space bar chooses.
    QTest::keyClick(f->Option1, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), f->Option2);
    QVERIFY(!f->Option2->isChecked());
    // Choosing a figure also sets Codip: 2 for Option2, the hyperbola, and 1 for Option1, the
    // ellipse.
    QTest::keyClick(f->Option2, Qt::Key_Space);
    QVERIFY(f->Option2->isChecked());
    QVERIFY(f->Codip == 2);
    // Tab comes back into the group on the chosen figure.
    f->OLE1->setFocus(Qt::TabFocusReason);
    // The option group is the next stop after OLE1. With a figure chosen, Tab lands on the checked
    // button, not on Option1 as in the designed order.
    QTest::keyClick(f->OLE1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->Option2);
    // Once a figure is chosen, the arrows choose as they move.
    QTest::keyClick(f->Option2, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), f->Option1);
    QVERIFY(f->Option1->isChecked());
    QVERIFY(f->Codip == 1);
}

void AccessibilityTest::keysPressTheFocusedControl_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("key");
    const QStringList buttons{"Form1.Command1", "Form2.Command1", "Form2.Command2",
                              "Form2.Command3", "Form3.Command1", "Form3.Command2",
                              "Form4.Command1", "Form4.Command2", "Form4.Command3"};
    // Nine buttons by three keys give 27 rows, named like "Form1.Command1 Return". Return is the
    // main key and Enter the one on the numeric keypad; Qt reports them as different keys, so both
    // are tried.
    for (const QString& button : buttons) {
        QTest::addRow("%s Return", qPrintable(button)) << button << int(Qt::Key_Return);
        QTest::addRow("%s Enter", qPrintable(button)) << button << int(Qt::Key_Enter);
        QTest::addRow("%s space", qPrintable(button)) << button << int(Qt::Key_Space);
    }
    // The space bar also selects a figure.
    QTest::newRow("Form3.Option2 space") << "Form3.Option2" << int(Qt::Key_Space);
    // Comes after the Option2 row, so that Option1 has to take the choice back from the other
    // button.
    QTest::newRow("Form3.Option1 space") << "Form3.Option1" << int(Qt::Key_Space);
}

void AccessibilityTest::keysPressTheFocusedControl() {
    QFETCH(QString, path);
    QFETCH(int, key);
    // The cast gives null both for an unknown path and for a control that is no button, and the
    // check below then ends the row.
    auto* button = qobject_cast<QAbstractButton*>(control(path));
    QVERIFY(button);
    QVERIFY(activate(static_cast<platform::FormWindow*>(button->window())));
    button->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), button);
    // "OK - continua" before any calibration and "AVANTI" without a figure
    // answer with a message box; the watcher closes it.
    MessageBoxWatcher boxes;
    // Spy and watcher must both be in place before the key press: a message box runs its own event
    // loop inside that call, which returns only once the box is closed.
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::keyClick(button, static_cast<Qt::Key>(key));
    // Exactly one click: a key handled both by the button and by its window would count two and
    // ask for the action twice.
    QCOMPARE(clicks.count(), 1);
    if (qobject_cast<QRadioButton*>(button)) {
        QVERIFY(button->isChecked());
    }
}

void AccessibilityTest::controlsHaveTheirItalianNames_data() {
    QTest::addColumn<QString>("path");
    // Roles travel through the table as plain int, a type that Qt Test can store and print without
    // further registration.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    const int button = QAccessible::Button;
    const int text = QAccessible::EditableText;
    const int label = QAccessible::StaticText;
    // The pages are read-only texts; the calibration bar picks a number.
    QTest::newRow("Form1 panel") << "Form1.OLE1" << int(QAccessible::EditableText)
                                 << "Introduzione: paraboloide nello spazio";
    QTest::newRow("Form1 AVANTI") << "Form1.Command1" << button << "AVANTI";
    QTest::newRow("Form2 scroll bar")
        << "Form2.HScroll1" << int(QAccessible::SpinBox) << "Barra di calibrazione";
    QTest::newRow("Form2 Incr") << "Form2.Text1" << text << "Rapporto tra altezza e larghezza";
    QTest::newRow("Form2 OK") << "Form2.Command1" << button << "OK - continua";
    // Names are compared character by character, so the double spaces in this caption have to stay
    // as they are on the button.
    QTest::newRow("Form2 instruction")
        << "Form2.Command2" << button
        << "KLICCARE  sulla barra di scorrimento fino a che la figura  risulti una CIRCONFERENZA";
    QTest::newRow("Form2 ESCI") << "Form2.Command3" << button << "ESCI";
    QTest::newRow("Form2 title")
        << "Form2.Label1" << label
        << "Per calibrare l' impostazione corretta della risoluzione dello SCHERMO";
    // The names of the fields say what the number means; a line edit's own text would only give
    // the value typed into it.
    QTest::newRow("Form3 q") << "Form3.Text1" << text << "Parametro q";
    QTest::newRow("Form3 m") << "Form3.Text2" << text << "Parametro m";
    QTest::newRow("Form3 p") << "Form3.Text3" << text << "Parametro p, asse z";
    QTest::newRow("Form3 alfa") << "Form3.Text6" << text << "Angolo alfa in gradi";
    QTest::newRow("Form3 beta") << "Form3.Text7" << text << "Angolo beta in gradi";
    QTest::newRow("Form3 AVANTI") << "Form3.Command2" << button << "AVANTI (attendere)";
    QTest::newRow("Form3 ESCI") << "Form3.Command1" << button << "ESCI";
    QTest::newRow("Form3 ellipse")
        << "Form3.Option1" << int(QAccessible::RadioButton) << "Ellisse o Circonferenza";
    QTest::newRow("Form3 hyperbola")
        << "Form3.Option2" << int(QAccessible::RadioButton) << "Iperbole";
    QTest::newRow("Form3 angles") << "Form3.Frame1" << int(QAccessible::Grouping)
                                  << "Valori PROSPETTICI solo ASSONOMETRICI";
    QTest::newRow("Form3 figure") << "Form3.Frame2" << int(QAccessible::Grouping)
                                  << "Scelta della FIGURA";
    QTest::newRow("Form3 panel") << "Form3.OLE1" << int(QAccessible::EditableText)
                                 << "Consigli sui valori da impostare";
    QTest::newRow("Form4 RIPRENDI") << "Form4.Command1" << button << "RIPRENDI";
    QTest::newRow("Form4 Cancella") << "Form4.Command2" << button << "Cancella e riprendi";
    QTest::newRow("Form4 ESCI") << "Form4.Command3" << button << "ESCI";
}

void AccessibilityTest::controlsHaveTheirItalianNames() {
    QFETCH(QString, path);
    QFETCH(int, role);
    QFETCH(QString, name);
    // A path missing from the table gives null here, and the row fails at the check before the
    // interface is used.
    QAccessibleInterface* iface = accessible(control(path));
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void AccessibilityTest::everyControlHasAName_data() {
    QTest::addColumn<QString>("form");
    for (const char* form : {"Form1", "Form2", "Form3", "Form4"}) {
        QTest::newRow(form) << form;
    }
}

void AccessibilityTest::everyControlHasAName() {
    QFETCH(QString, form);
    platform::FormWindow* w = window(form);
    QVERIFY(activate(w));
    // The window itself: its caption, and what it is for.
    QCOMPARE(accessible(w)->text(QAccessible::Name), form);
    // Only the presence of a description is required; its wording may change without touching this
    // test.
    QVERIFY(!accessible(w)->text(QAccessible::Description).isEmpty());
    // Searches the whole tree under the window, so it also finds inner widgets that the control
    // table does not list.
    const QList<QWidget*> children = w->findChildren<QWidget*>();
    QVERIFY(!children.isEmpty());
    for (QWidget* child : children) {
        // Asks whether the child would show along with the window; one that is hidden on purpose
        // needs no name.
        if (!child->isVisibleTo(w)) {
            continue;
        }
        // Trimmed, so that a name made of blanks counts as none.
        const QString name = accessible(child)->text(QAccessible::Name).trimmed();
        // The message prints the widget itself, because a control without a name could not be told
        // from the others.
        QVERIFY2(
            !name.isEmpty(),
            qPrintable(QStringLiteral("%1 has no accessible name").arg(QDebug::toString(child))));
    }
}

void AccessibilityTest::panelsReadTheirPageOut_data() {
    QTest::addColumn<QString>("path");
    // Pieces that must occur somewhere in the text; neither their order nor what stands between
    // them is checked. "x fratto q" and "radice quadrata di 2 z" are a fraction and a root put
    // into words.
    QTest::addColumn<QStringList>("said");
    QTest::newRow("introduction") << "Form1.OLE1"
                                  << QStringList{
                                         "PARABOLOIDE NELLO SPAZIO",
                                         "I°) Sia la quadrica detta PARABOLOIDE:", "x fratto q",
                                         "radice quadrata di 2 z",
                                         "Tale Quadrica *) è chiamata Paraboloide ellittico"};
    QTest::newRow("advice") << "Form3.OLE1"
                            << QStringList{"I valori PROSPETTICI ASSONOMETRICI",
                                           "VALORI DELLE COSTANTI segnati 20-10-30",
                                           "La latitudine è l’altezza"};
}

void AccessibilityTest::panelsReadTheirPageOut() {
    QFETCH(QString, path);
    QFETCH(QStringList, said);
    // What the page's text interface reads (platform/accessible_page.h).
    const auto* panel = static_cast<const typesetting::ExplanatoryPanel*>(control(path));
    const QString description = panel->readableText();
    for (const QString& words : said) {
        QVERIFY2(description.contains(words), qPrintable(words));
    }
    // Formulas come as words, never as the symbols a reader would skip.
    QVERIFY(!description.contains(QChar(0x00B2)));  // superscript two
    // Superscripts and radicals are looked for on the whole page, so one formula left in symbols
    // fails the row even when the expected words are there.
    QVERIFY(!description.contains(QChar(0x221A)));  // radical sign
}

// The click that opens the box does not return until the box is closed, so the inspection runs
// from a timer inside the box's own event loop. It leaves its findings in the local variables, and
// they are checked after the click has returned.
void AccessibilityTest::messageBoxIsReadOutWithItsText() {
    // What a screen reader finds in the box while it is open, and its OK
    // button pressed through the accessibility interface, as the reader's
    // "press" command does.
    int role = -1;
    QString title;
    QStringList texts;
    bool pressed = false;
    bool stuck = false;
    QElapsedTimer sincePress;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Early ticks can come before the box is on the screen; they do nothing and wait for the
        // next one.
        if (!box || !box->isVisible()) {
            return;
        }
        // The box is examined and pressed once only. Later ticks just watch the clock: after two
        // seconds the box is dismissed and stuck is set, so that the test fails instead of
        // hanging.
        if (pressed) {
            // The press animates the button for a moment before it clicks.
            if (sincePress.hasExpired(2000)) {
                stuck = true;
                box->reject();
            }
            return;
        }
        QAccessibleInterface* root = accessible(box);
        role = root->role();
        title = root->text(QAccessible::Name);
        QAccessibleInterface* ok = nullptr;
        // Walks the box's accessibility tree with a stack in place of recursion and gathers the
        // name of every node. Siblings come out last to first, which does not matter, as the texts
        // are only searched.
        std::vector<QAccessibleInterface*> pending{root};
        while (!pending.empty()) {
            QAccessibleInterface* node = pending.back();
            pending.pop_back();
            texts << node->text(QAccessible::Name);
            // Both role and name must match, so a label that happens to read "OK" is not taken for
            // the button.
            if (node->role() == QAccessible::Button && node->text(QAccessible::Name) == "OK") {
                ok = node;
            }
            for (int i = 0; i < node->childCount(); ++i) {
                pending.push_back(node->child(i));
            }
        }
        // Set before the press and even when no OK button was found. In that case the box stays
        // open, the two seconds run out and the test fails through stuck.
        pressed = true;
        sincePress.start();
        if (ok && ok->actionInterface()) {
            ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
    });
    // Started before the click, because nothing after the click runs while the box is open.
    poll.start();
    QVERIFY(activate(form2_.get()));
    form2_->Form_Activate();    // Incr back to 0.51
    form2_->Command1->click();  // not calibrated: the box says so
    poll.stop();

    // Stays false if no box ever appeared, and the values below would then be the initial ones.
    QVERIFY(pressed);
    QVERIFY2(!stuck, "the OK button did not close the box");
    // An alert: screen readers speak it, text and all, as it appears.
    QCOMPARE(role, int(QAccessible::AlertMessage));
    QCOMPARE(title, QStringLiteral("Paraboloide"));
    // On failure the names gathered from the box are printed, joined by bars, to show what a
    // reader would have heard.
    QVERIFY2(texts.contains(QStringLiteral("Impostare la risoluzione SCHERMO")),
             qPrintable(texts.join(QLatin1Char('|'))));
}

// Makes the QApplication and runs the slots of the class. The moc include has to follow because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
