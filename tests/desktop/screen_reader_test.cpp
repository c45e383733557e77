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

#include "intro/explanatory_panel.h"
#include "message_box_watcher.h"
#include "platform/accessible_factory.h"
#include "platform/announcement.h"
#include "plot/form4.h"
#include "program_walk.h"

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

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
    void calibrationBarSaysTheRatioAndTheFigure();
    void windowsSayTheirRedInstruction();
    void rejectedFieldSaysWhy();
    void plotWindowSaysWhatWasDrawn();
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
    // Typing through the interface, as a reader's editing commands do.
    QAccessibleEditableTextInterface* edit = accessible(form3->Text1)->editableTextInterface();
    QVERIFY(edit);
    edit->replaceText(0, 2, QStringLiteral("0,51"));
    QCOMPARE(form3->Text1->text(), QStringLiteral("0,51"));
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
    QCOMPARE(bar->valueInterface()->minimumValue().toDouble(), 0.53);
    QCOMPARE(bar->valueInterface()->maximumValue().toDouble(), 1.11);
    // The same ratio on a taller area is no longer round.
    form2->HScroll1->setValue(10);
    form2->resize(1000, 800);
    QTRY_COMPARE(readout(form2->HScroll1), QStringLiteral("0,71: la figura è più alta che larga"));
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
             QStringLiteral("Paraboloide ellittico, q 20, m 10, p 2,5, alfa 45, beta 45, punti blu "
                            "scuro, sezioni principali in rosso. 1 grafico sulla finestra."));
    form4->Command1->click();  // RIPRENDI
    QVERIFY(waitForActivation(form3));
    form3->Option2->click();
    form3->Command2->click();
    QVERIFY(waitForActivation(form4));
    QCOMPARE(accessible(form4)->text(QAccessible::Description),
             QStringLiteral("Paraboloide iperbolico, q 20, m 10, p 2,5, alfa 45, beta 45, punti "
                            "verde scuro, sezioni principali in rosso. 2 grafici sulla finestra."));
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
                .endsWith(QStringLiteral("1 grafico sulla finestra.")));
}

void ScreenReaderTest::pagesAreReadLineByLine() {
    flow_->start();
    QVERIFY(waitForActivation(flow_->form1()));
    intro::ExplanatoryPanel* panel = flow_->form1()->OLE1;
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
