// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told by the program's own accessible interfaces,
// on the offscreen platform: whole field values that answer every offset,
// the calibration bar's ratio and figure, the red instructions, a rejected
// field, what each plot drew, and the pages line by line.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "message_box_watcher.h"
#include "platform/access/accessible_factory.h"
#include "platform/access/announcement.h"
#include "plot/window/form4.h"
#include "plot/window/picture_actions.h"
#include "program_walk.h"
#include "typesetting/explanatory_panel.h"

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Counts the times a widget is hidden.
class HideSpy final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            ++count;
        }
        return false;
    }
};

QString readout(QWidget* bar) {
    QAccessibleTextInterface* text = accessible(bar)->textInterface();
    return text ? text->text(0, -1) : QStringLiteral("(no text)");
}

}  // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fieldsAnswerEveryOffsetWithTheWholeValue();
    void fieldsEditAndSelectThroughTheInterface();
    void calibrationBarSaysTheRatioAndTheFigure();
    void calibrationBarMovesByItsActionsAndValue();
    void windowsSayTheirRedInstruction();
    void rejectedFieldSaysWhy();
    void plotWindowSaysWhatWasDrawn();
    void copyIsAnnounced();
    void pagesAreReadLineByLine();

private:
    std::unique_ptr<app::WindowFlow> flow_;
};

void ScreenReaderTest::initTestCase() {
    useProgramFontsAndItalian();
    platform::installAccessibleInterfaces();
}

void ScreenReaderTest::init() {
    flow_ = std::make_unique<app::WindowFlow>();
}

void ScreenReaderTest::cleanup() {
    flow_.reset();
}

void ScreenReaderTest::fieldsAnswerEveryOffsetWithTheWholeValue() {
    parameters::Form3* form3 = walkToParameters(*flow_, 10);
    QVERIFY(form3);
    for (QLineEdit* field : {form3->Text1, form3->Text2, form3->Text3, form3->Text6, form3->Text7,
                             flow_->form2()->Text1}) {
        QAccessibleInterface* iface = accessible(field);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        const QString value = field->text();
        const int count = text->characterCount();
        QCOMPARE(count, value.size());
        QCOMPARE(iface->text(QAccessible::Value), value);
        for (int offset = 0; offset <= count + 1; ++offset) {
            int start = -1;
            int end = -1;
            // The whole value, from any offset: where Qt's own line edit
            // never returned, at the end.
            QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), value);
            QCOMPARE(text->textAtOffset(offset, QAccessible::WordBoundary, &start, &end), value);
            text->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, count);
        }
    }
}

void ScreenReaderTest::fieldsEditAndSelectThroughTheInterface() {
    parameters::Form3* form3 = walkToParameters(*flow_, 10);
    QVERIFY(form3);
    QAccessibleInterface* q = accessible(form3->Text1);
    // Typing through the interface, as a reader's editing commands do: the
    // cursor ends after what was put in, not at its start nor at the end.
    QAccessibleEditableTextInterface* edit = q->editableTextInterface();
    QVERIFY(edit);
    edit->replaceText(0, 1, QStringLiteral("1,5"));
    QCOMPARE(form3->Text1->text(), QStringLiteral("1,50"));
    QCOMPARE(form3->Text1->cursorPosition(), 3);
    QCOMPARE(q->textInterface()->cursorPosition(), 3);
    // A selection from offset 1 to 3 is two characters, read back as given.
    QAccessibleTextInterface* text = q->textInterface();
    text->setSelection(0, 1, 3);
    QCOMPARE(form3->Text1->selectedText(), QStringLiteral(",5"));
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 3);
}

void ScreenReaderTest::calibrationBarSaysTheRatioAndTheFigure() {
    calibration::Form2* form2 = walkToCalibration(*flow_);
    QVERIFY(form2);
    // A known client area: 1000 x 700 pixels, round at 0.7.
    form2->showNormal();
    form2->resize(1000, 700);
    QTRY_COMPARE(form2->drawing().deviceClientArea(), QSize(1000, 700));
    QAccessibleInterface* bar = accessible(form2->HScroll1);
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Barra di calibrazione"));
    QCOMPARE(readout(form2->HScroll1), QStringLiteral("0,51: la figura è più alta che larga"));
    const struct {
        int value;
        const char* said;
    } steps[] = {
        {8, "0,67: la figura è più alta che larga"}, {9, "0,69: la figura è una circonferenza"},
        {10, "0,71: la figura è una circonferenza"}, {11, "0,73: la figura è più larga che alta"},
        {1, "0,53: la figura è più alta che larga"}, {30, "1,11: la figura è più larga che alta"},
    };
    for (const auto& step : steps) {
        form2->HScroll1->setValue(step.value);
        QCOMPARE(readout(form2->HScroll1), QString::fromUtf8(step.said));
        QCOMPARE(bar->text(QAccessible::Value), form2->Text1->text());
        QCOMPARE(bar->valueInterface()->currentValue().toDouble(), form2->Incr());
    }
    // The range takes in the 0,51 of every activation, which no position of
    // the bar gives.
    QCOMPARE(bar->valueInterface()->minimumValue().toDouble(), 0.51);
    QCOMPARE(bar->valueInterface()->maximumValue().toDouble(), 1.11);
    // The same ratio on a taller area is no longer round.
    form2->HScroll1->setValue(10);
    form2->resize(1000, 800);
    QTRY_COMPARE(readout(form2->HScroll1), QStringLiteral("0,71: la figura è più alta che larga"));
}

void ScreenReaderTest::calibrationBarMovesByItsActionsAndValue() {
    calibration::Form2* form2 = walkToCalibration(*flow_);
    QVERIFY(form2);
    QAccessibleInterface* bar = accessible(form2->HScroll1);
    QAccessibleValueInterface* value = bar->valueInterface();
    QAccessibleActionInterface* actions = bar->actionInterface();
    QVERIFY(value && actions);
    const auto inRange = [value] {
        const double v = value->currentValue().toDouble();
        return value->minimumValue().toDouble() <= v && v <= value->maximumValue().toDouble();
    };
    QCOMPARE(value->currentValue().toDouble(), 0.51);
    QVERIFY(inRange());
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
    // Increase and Decrease step as the arrow keys do, each running the
    // bar's change: the ratio, the field and what the bar says follow.
    const struct {
        const char* what;  // an action, or a value set through the interface
        double set;
        int position;
        double incr;
    } steps[] = {
        {"increase", 0, 2, 0.55},   {"increase", 0, 3, 0.57},  {"decrease", 0, 2, 0.55},
        {"value", 0.755, 12, 0.75}, {"value", 0.71, 10, 0.71}, {"decrease", 0, 9, 0.69},
        {"value", 5.0, 30, 1.11},   {"increase", 0, 30, 1.11}, {"value", -1.0, 1, 0.53},
        {"decrease", 0, 1, 0.53},
    };
    for (const auto& step : steps) {
        const QString what = QString::fromUtf8(step.what);
        if (what == QLatin1String("value")) {
            value->setCurrentValue(step.set);
        } else {
            actions->doAction(what == QLatin1String("increase")
                                  ? QAccessibleActionInterface::increaseAction()
                                  : QAccessibleActionInterface::decreaseAction());
        }
        const QString context = QStringLiteral("%1 %2").arg(what).arg(step.set);
        QVERIFY2(form2->HScroll1->value() == step.position, qPrintable(context));
        QVERIFY2(qFuzzyCompare(form2->Incr(), step.incr), qPrintable(context));
        QCOMPARE(value->currentValue().toDouble(), form2->Incr());
        QCOMPARE(bar->text(QAccessible::Value), form2->Text1->text());
        QVERIFY(readout(form2->HScroll1).startsWith(form2->Text1->text() + QLatin1Char(':')));
        QVERIFY(inRange());
    }
    // A value that is no number moves nothing.
    value->setCurrentValue(QStringLiteral("molto"));
    QCOMPARE(form2->HScroll1->value(), 1);
    // Another activation: 0,51 again, inside the range the bar says.
    form2->Form_Activate();
    QCOMPARE(value->currentValue().toDouble(), 0.51);
    QVERIFY(inRange());
}

void ScreenReaderTest::windowsSayTheirRedInstruction() {
    parameters::Form3* form3 = walkToParameters(*flow_, 10);
    QVERIFY(form3);
    calibration::Form2* form2 = flow_->form2();
    QVERIFY(accessible(form2)->text(QAccessible::Description).startsWith(form2->Label1->text()));
    QVERIFY(accessible(form3)->text(QAccessible::Description).startsWith(form3->Label1->text()));
    // The caption stays; the description says the button is the instruction.
    QAccessibleInterface* instruction = accessible(form2->Command2);
    QCOMPARE(instruction->text(QAccessible::Name), form2->Command2->text());
    QVERIFY(instruction->text(QAccessible::Description)
                .contains(QStringLiteral("non esegue alcuna azione")));
}

void ScreenReaderTest::rejectedFieldSaysWhy() {
    parameters::Form3* form3 = walkToParameters(*flow_, 10);
    QVERIFY(form3);
    form3->Option1->click();
    form3->Text2->setText(QStringLiteral("dieci"));
    {
        MessageBoxWatcher boxes;
        form3->Command2->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Parametro m non è un numero")});
    }
    QCOMPARE(accessible(form3->Text2)->text(QAccessible::Description),
             QStringLiteral("Parametro m non è un numero"));
    QCOMPARE(accessible(form3->Text2)->text(QAccessible::Value), QString());
    QVERIFY(accessible(form3->Text1)->text(QAccessible::Description).isEmpty());
    // Whitened by the next activation, the field no longer says it.
    form3->Form_Activate();
    QVERIFY(accessible(form3->Text2)->text(QAccessible::Description).isEmpty());
}

void ScreenReaderTest::plotWindowSaysWhatWasDrawn() {
    parameters::Form3* form3 = walkToParameters(*flow_, 10);
    QVERIFY(form3);
    form3->Option1->click();
    form3->Text3->setText(QStringLiteral("2,5"));
    form3->Command2->click();
    plot::Form4* form4 = flow_->form4();
    QVERIFY(form4 && waitForActivation(form4));
    QCOMPARE(accessible(form4)->text(QAccessible::Description),
             QStringLiteral("Paraboloide ellittico: q = 20; m = 10; p = 2,5; alfa = 45°; beta = 45°. Punti "
                            "blu scuro, sezioni principali in rosso. 1 grafico nella finestra."));
    form4->Command1->click();  // RIPRENDI
    QVERIFY(waitForActivation(form3));
    form3->Option2->click();
    form3->Command2->click();
    QVERIFY(waitForActivation(form4));
    QCOMPARE(accessible(form4)->text(QAccessible::Description),
             QStringLiteral("Paraboloide iperbolico: q = 20; m = 10; p = 2,5; alfa = 45°; beta = 45°. Punti "
                            "verde scuro, sezione principale in rosso. 2 grafici nella finestra."));
    // A plot with no finite point draws nothing to speak of.
    form4->Command1->click();
    QVERIFY(waitForActivation(form3));
    form3->Option1->click();
    form3->Text1->setText(QStringLiteral("0"));
    form3->Text2->setText(QStringLiteral("0"));
    form3->Command2->click();
    QVERIFY(waitForActivation(form4));
    QCOMPARE(accessible(form4)->text(QAccessible::Description),
             QStringLiteral("Paraboloide ellittico: q = 0; m = 0; p = 2,5; alfa = 45°; beta = 45°. Nessun "
                            "punto nella finestra. 3 grafici nella finestra."));
    form4->Command2->click();  // Cancella e riprendi
    const QString cleared = QStringLiteral("Finestra del grafico cancellata: nessun grafico.");
    QCOMPARE(accessible(form4)->text(QAccessible::Description), cleared);
    // Announced as a notification, which takes no room on the window.
    auto* notice = form4->findChild<platform::Announcement*>();
    QVERIFY(notice);
    QCOMPARE(accessible(notice)->role(), QAccessible::Notification);
    QCOMPARE(accessible(notice)->text(QAccessible::Name), cleared);
    QVERIFY(notice->isVisible());
    QVERIFY(notice->size().isEmpty());
    // Counting starts again after the clear.
    QVERIFY(waitForActivation(form3));
    form3->Command2->click();
    QVERIFY(waitForActivation(form4));
    QVERIFY(accessible(form4)
                ->text(QAccessible::Description)
                .endsWith(QStringLiteral("1 grafico nella finestra.")));
}

void ScreenReaderTest::copyIsAnnounced() {
    QVERIFY(walkToPlot(*flow_, 10));
    plot::Form4* form4 = flow_->form4();
    auto* notice = form4->findChild<platform::Announcement*>();
    QVERIFY(notice);
    const QString copied = QStringLiteral("Immagine del grafico copiata negli appunti.");
    // Ctrl+C, wherever the focus is on the window.
    QTest::keyClick(form4->focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(accessible(notice)->text(QAccessible::Name), copied);
    QVERIFY(notice->isVisible());
    // "Copia immagine" from the menu says it again: the notice is shown
    // anew, as Orca speaks a notification each time it appears.
    HideSpy hides;
    notice->installEventFilter(&hides);
    form4->pictureActions().copyAction->trigger();
    QCOMPARE(hides.count, 1);
    QVERIFY(notice->isVisible());
    QCOMPARE(accessible(notice)->text(QAccessible::Name), copied);
}

void ScreenReaderTest::pagesAreReadLineByLine() {
    flow_->start();
    QVERIFY(waitForActivation(flow_->form1()));
    typesetting::ExplanatoryPanel* panel = flow_->form1()->OLE1;
    QAccessibleInterface* iface = accessible(panel);
    QVERIFY(iface->state().readOnly);
    QVERIFY(iface->state().multiLine);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("PARABOLOIDE NELLO SPAZIO (cap. Quadriche)\n"));
    // The arrow keys move the reading position the screen reader follows.
    panel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel, Qt::Key_Down);
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
             QStringLiteral("I°) Sia la quadrica detta PARABOLOIDE:\n"));
    // Word by word, a formula at a time: formula 1, then formula 2.
    QTest::keyClick(panel, Qt::Key_Down);
    const QString first =
        text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end);
    QVERIFY2(first.startsWith(QStringLiteral("(formula: x fratto q")), qPrintable(first));
    QTest::keyClick(panel, Qt::Key_Right, Qt::ControlModifier);
    const QString second =
        text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end);
    QVERIFY2(second.startsWith(QStringLiteral("(formula: m quadro")), qPrintable(second));
    // The last line, from the end of the page.
    QTest::keyClick(panel, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), text->characterCount());
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
             QStringLiteral("ha + e iperbolico se –."));
}

QTEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
