// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "plot/window/form4.h"
#include "program_walk.h"
#include "typesetting/explanatory_panel.h"

using parameters::Form3;

// The parameter window on the offscreen platform: its layout, the checks of
// "AVANTI" with their messages and red fields, and the colour number.
class ParameterWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Drives the real parameter window through its controls and reads back texts, colours and
    // cells. Each test, and each data row, gets a fresh WindowFlow that init() walks up to Form3,
    // plus a watcher recording the message boxes raised from then on. Most tests choose a figure,
    // alter a field, click Command2 and then look at the boxes, the fields and whether Form4
    // exists. Window activation arrives through the event loop, so tests wait for it before
    // checking what it changes.
    void initTestCase();
    void init();
    void cleanup();
    void showsItsControlsAsDesigned();
    void tabOrderFollowsTheDesign();
    void firstActivationClearsTheFigureChoice();
    void missingFigureChoiceComesFirst();
    void firstBadFieldStopsTheReading();
    void eachFieldHasItsMessage_data();
    void eachFieldHasItsMessage();
    void redFieldStaysRedUntilTheNextActivation();
    void defaultsWithTheEllipseShowThePlot();
    void colourNumberIsClamped_data();
    void colourNumberIsClamped();

private:
    // Borrowed from flow_, so the pointer holds only between init() and cleanup().
    Form3* form3() const { return flow_->form3(); }
    // Without a figure chosen Command2 stops at the missing-choice message and reads no field, so
    // tests about fields call this first.
    void chooseEllipse() { form3()->Option1->click(); }

    std::unique_ptr<app::WindowFlow> flow_;
    std::unique_ptr<MessageBoxWatcher> boxes_;
};

namespace {
bool isRed(const QWidget* w) {
    return platform::background(w) == platform::kPureRed;
}
bool isWhite(const QWidget* w) {
    return platform::background(w) == platform::kWhite;
}

}  // namespace

// Runs once before the first window is built, since the layout test checks resolved font families
// and caption widths.
void ParameterWindowTest::initTestCase() {
    useProgramFontsAndItalian();
}

void ParameterWindowTest::init() {
    flow_ = std::make_unique<app::WindowFlow>();
    QVERIFY(walkToParameters(*flow_, 10));
    // Created after the walk, so texts() and seen() start empty for the test itself.
    boxes_ = std::make_unique<MessageBoxWatcher>();
}

// Takes things down in the reverse order of init(): the watcher goes before the windows it was
// started for.
void ParameterWindowTest::cleanup() {
    boxes_.reset();
    flow_.reset();
}

void ParameterWindowTest::showsItsControlsAsDesigned() {
    Form3* f = form3();
    QVERIFY(f->isMaximized());
    QCOMPARE(f->Command2->text(), QStringLiteral("         AVANTI           (attendere)"));
    QCOMPARE(f->Command1->text(), QStringLiteral("ESCI"));
    QCOMPARE(f->Label2->text(), QStringLiteral("Parametro (q)   "));
    QCOMPARE(f->Label3->text(), QStringLiteral("Parametro (m) "));
    QCOMPARE(f->Label4->text(), QStringLiteral("Parametro (p)  asse z  "));
    QCOMPARE(f->Label8->text(),
             QStringLiteral("Angolo (alfa) in gradi- longitudine dell'osservatore "));
    QCOMPARE(f->Label9->text(),
             QStringLiteral("Angolo (beta) in gradi- latitudine dell'osservatore"));
    QCOMPARE(f->Frame1->title(), QStringLiteral("Valori PROSPETTICI solo ASSONOMETRICI"));
    QCOMPARE(f->Frame2->title(), QStringLiteral("Scelta della FIGURA"));
    QCOMPARE(f->Option1->text(), QStringLiteral("Ellisse o Circonferenza"));
    QCOMPARE(f->Option2->text(), QStringLiteral("Iperbole"));
    QVERIFY(!f->Option1->isChecked() && !f->Option2->isChecked());
    QCOMPARE(f->Option1->layoutDirection(), Qt::RightToLeft);  // caption left of the button

    const QStringList texts{f->Text1->text(), f->Text2->text(), f->Text3->text(), f->Text6->text(),
                            f->Text7->text()};
    // The starting values of q, m, p, alfa and beta, in that order.
    QCOMPARE(texts, (QStringList{"20", "10", "30", "45", "45"}));

    // Twips at 15 to the pixel; a frame's children are placed inside the frame.
    QCOMPARE(f->Text1->geometry(), QRect(656, 136, 49, 33));
    QCOMPARE(f->Command2->geometry(), QRect(504, 304, 129, 49));
    QCOMPARE(f->Frame1->geometry(), QRect(64, 16, 609, 65));
    // The parent is checked along with the geometry, since the coordinates mean nothing without
    // knowing which widget they are relative to.
    QCOMPARE(f->Text6->parentWidget(), f->Frame1);
    QCOMPARE(f->Text6->geometry(), QRect(216, 24, 41, 33));
    QCOMPARE(f->Option2->parentWidget(), f->Frame2);
    QCOMPARE(f->Option2->geometry().topLeft(), QPoint(16, 80));
    QCOMPARE(f->Option2->height(), 17);
    // One width for both, the one that shows "Ellisse o Circonferenza" whole,
    // so that the two circles line up.
    QCOMPARE(f->Option2->width(), f->Option1->width());
    QVERIFY(f->Option1->width() >= f->Option1->sizeHint().width());
    QCOMPARE(f->Option1->x(), 16);

    QCOMPARE(f->Label1->text(), QStringLiteral("IMPOSTARE I VALORI DELLE COSTANTI"));
    QCOMPARE(f->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(f->Label1->font().bold());
    // QFontInfo reports the font actually found, not the one asked for, so this also shows that
    // the substitution works.
    QCOMPARE(QFontInfo(f->Label1->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(f->Label2->font()).pixelSize(), 16);  // 12 pt at 96 dpi
}

void ParameterWindowTest::tabOrderFollowsTheDesign() {
    Form3* f = form3();
    f->Text1->setFocus();
    const QList<QWidget*> expected{f->Text2, f->Text3, f->Command2, f->Command1, f->Text6,
                                   f->Text7, f->OLE1,  f->Option1,  f->Option2};
    QWidget* w = f->Text1;
    for (QWidget* next : expected) {
        // The focus chain also links widgets that Tab never stops at, such as labels, and hidden
        // ones; both are stepped over. A reachable control outside the expected list is not, and
        // fails the comparison.
        do {
            w = w->nextInFocusChain();
        } while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(f));
        QCOMPARE(w, next);
    }
}

void ParameterWindowTest::firstActivationClearsTheFigureChoice() {
    Form3* f = form3();
    // By now the first activation has happened: it left Codip as empty text and Contr at 1.
    // Clicking an option then stores 1 for the ellipse or 2 for the hyperbola.
    QVERIFY(f->Codip.holdsEmptyText());
    QVERIFY(f->Contr == 1);
    f->Option2->click();
    QVERIFY(f->Codip == 2);
    // Later activations keep the choice.
    flow_->form2()->activateWindow();
    QVERIFY(waitForActivation(flow_->form2()));
    f->activateWindow();
    QVERIFY(waitForActivation(f));
    QVERIFY(f->Codip == 2);
    // Goes back to the ellipse so that the mouse click below has a choice to change.
    f->Option1->click();
    QVERIFY(f->Codip == 1);
    // The whole control answers the mouse, the blank room left of the short
    // caption "Iperbole" too.
    QTest::mouseClick(f->Option2, Qt::LeftButton, {}, QPoint(2, f->Option2->height() / 2));
    QVERIFY(f->Option2->isChecked());
    QVERIFY(f->Codip == 2);
}

void ParameterWindowTest::missingFigureChoiceComesFirst() {
    Form3* f = form3();
    // A bad field is planted on purpose: if the fields were read before the figure choice, this
    // text would be cleared and turn red.
    f->Text1->setText(QStringLiteral("abc"));
    f->Command2->click();
    QCOMPARE(boxes_->texts(), QStringList{QStringLiteral(" Manca la Scelta della Figura")});
    QCOMPARE(f->Text1->text(), QStringLiteral("abc"));  // not read
    QVERIFY(isWhite(f->Text1));
    QVERIFY(f->PQ.holdsNothing());
    QVERIFY(!flow_->form4());
}

void ParameterWindowTest::firstBadFieldStopsTheReading() {
    Form3* f = form3();
    chooseEllipse();
    f->Text1->setText(QStringLiteral("qq"));
    f->Text2->setText(QStringLiteral("mm"));
    f->Command2->click();
    QCOMPARE(boxes_->texts(), QStringList{QStringLiteral("Parametro q non è un numero")});
    QCOMPARE(boxes_->seen().front().title, QStringLiteral("Paraboloide"));
    QCOMPARE(f->Text1->text(), QString());
    QVERIFY(isRed(f->Text1));
    // A cell tells three states apart: nothing while it was never read, empty text after a
    // rejected reading, and a value after a good one. Here q was rejected and m, though bad too,
    // was never reached.
    QVERIFY(f->PQ.holdsEmptyText());
    QCOMPARE(f->Text2->text(), QStringLiteral("mm"));
    QVERIFY(isWhite(f->Text2));
    QVERIFY(f->PM.holdsNothing());
    QVERIFY(!flow_->form4());
}

void ParameterWindowTest::eachFieldHasItsMessage_data() {
    QTest::addColumn<int>("field");  // 0..4: q, m, p, alfa, beta
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("q empty") << 0 << ""
                             << "Parametro q non è un numero";
    QTest::newRow("m letters") << 1 << "dieci"
                               << "Parametro m non è un numero";
    QTest::newRow("p with a point") << 2 << "2.5"
                                    << "Parametro p non è un numero";
    // C's strtod() reads "nan" as a number; the window must not.
    QTest::newRow("alfa nan") << 3 << "nan"
                              << "Angolo alfa non è un numero";
    QTest::newRow("beta blanks") << 4 << "   "
                                 << "Angolo beta non è un numero";
}

void ParameterWindowTest::eachFieldHasItsMessage() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Form3* f = form3();
    // Both arrays follow the order of the "field" column, so one index picks a text box and its
    // cell.
    QLineEdit* boxes[] = {f->Text1, f->Text2, f->Text3, f->Text6, f->Text7};
    parameters::ParameterCell* cells[] = {&f->PQ, &f->PM, &f->PP, &f->AA, &f->AB};
    chooseEllipse();
    boxes[field]->setText(text);
    f->Command2->click();
    QCOMPARE(boxes_->texts(), QStringList{message});
    QVERIFY(isRed(boxes[field]));
    QVERIFY(boxes[field]->text().isEmpty());
    QVERIFY(cells[field]->holdsEmptyText());
    // With field 2 (p) bad, cells 0 and 1 hold values, cell 2 holds empty text, and cells 3 and 4
    // hold nothing.
    for (int i = 0; i < 5; ++i) {
        if (i < field) {
            QVERIFY(cells[i]->holdsValue());  // read before the bad one
        } else if (i > field) {
            QVERIFY(cells[i]->holdsNothing());  // never read
        }
        if (i != field) {
            QVERIFY(isWhite(boxes[i]));
        }
    }
    QVERIFY(!flow_->form4());
}

void ParameterWindowTest::redFieldStaysRedUntilTheNextActivation() {
    Form3* f = form3();
    chooseEllipse();
    f->Text3->setText(QStringLiteral("x"));
    f->Command2->click();
    QVERIFY(isRed(f->Text3));
    // Under a window manager Qt activates the window again as the box closes.
    sendActivate(f);
    QVERIFY(isRed(f->Text3));

    f->Text3->setText(QStringLiteral("30"));
    f->Command2->click();
    QVERIFY(flow_->form4());
    QVERIFY(waitForActivation(flow_->form4()));
    // Correcting the text and plotting does not whiten the field; only coming back from Form4
    // does.
    QVERIFY(isRed(f->Text3));

    flow_->form4()->Command1->click();  // "RIPRENDI"
    QVERIFY(waitForActivation(f));
    // Polls, because the field may turn white a little after the activation has been noticed.
    QTRY_VERIFY(isWhite(f->Text3));
    QCOMPARE(boxes_->seen().size(), 1);
}

void ParameterWindowTest::defaultsWithTheEllipseShowThePlot() {
    Form3* f = form3();
    chooseEllipse();
    f->Command2->click();
    QVERIFY(boxes_->seen().isEmpty());
    QVERIFY(flow_->form4());
    QVERIFY(waitForActivation(flow_->form4()));
    QVERIFY(flow_->form4()->isMaximized());
    QCOMPARE(flow_->form4()->windowTitle(), QStringLiteral("Form4"));
    QCOMPARE(f->PQ.value(), 20.0);
    QCOMPARE(f->PM.value(), 10.0);
    QCOMPARE(f->PP.value(), 30.0);
    QCOMPARE(f->AA.value(), 45.0);
    QCOMPARE(f->AB.value(), 45.0);
    QVERIFY(f->Codip == 1);
    // The braces give the literal the member's own type, as QCOMPARE wants the same type on both
    // sides.
    QCOMPARE(f->Miocolor, std::int16_t{1});  // the first plot uses colour number 1
}

void ParameterWindowTest::colourNumberIsClamped_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("plotted");
    // The number is first brought into range and then raised by one for the plot: 7 becomes 0 and
    // ends as 1, while 6 stays and ends as 7. These two rows mark the upper edge.
    QTest::newRow("7 back to 0, plotted as 1") << 7 << 1;
    QTest::newRow("-3 back to 0, plotted as 1") << -3 << 1;
    QTest::newRow("6 kept, plotted as 7") << 6 << 7;
    // The largest 16-bit value: one more would not fit, so it has to be reset before it is raised.
    QTest::newRow("32767 back to 0") << 32767 << 1;
    QTest::newRow("0 kept") << 0 << 1;
}

void ParameterWindowTest::colourNumberIsClamped() {
    QFETCH(int, before);
    QFETCH(int, plotted);
    Form3* f = form3();
    chooseEllipse();
    // The column is an int because test data is easier to write that way; all its values fit in 16
    // bits.
    f->Miocolor = static_cast<std::int16_t>(before);
    f->Command2->click();
    QVERIFY(waitForActivation(flow_->form4()));
    // The number rises with the plot, which may come after Form4's activation, so the check
    // retries.
    QTRY_COMPARE(static_cast<int>(f->Miocolor), plotted);
}

// Creates the application object the widgets need, then runs init(), the test and cleanup() for
// every slot and row.
QTEST_MAIN(ParameterWindowTest)
#include "parameter_window_test.moc"
