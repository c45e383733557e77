// SPDX-License-Identifier: GPL-3.0-or-later
#include "form2.h"

#include <QLabel>
#include <QLineEdit>

#include "calibration_description.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/number_text.h"

namespace calibration {

Form2::Form2(platform::Navigator& navigator)
    : FormWindow(QStringLiteral("Form2"), 9855, 6840), navigator_(navigator) {
    // Screen readers say the caption, then this: the red instruction and
    // what the window is for.
    setAccessibleDescription(QStringLiteral(
        "Per calibrare l' impostazione corretta della risoluzione dello SCHERMO. Calibrazione "
        "dello schermo: spostare la barra finché la figura non diventa una circonferenza"));
    using platform::placeInTwips;

    Label1 = new QLabel(
        QStringLiteral("Per calibrare l' impostazione corretta della risoluzione dello SCHERMO"),
        this);
    Label1->setFont(platform::fontNamed(QStringLiteral("MS Sans Serif"), 13.5));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::setForeground(Label1, platform::kPureRed);
    placeInTwips(Label1, 360, 240, 9135, 495);

    // It says the ratio and how the figure looks, not its position; after an
    // activation the ratio is 0,51, below what the bar's first position gives.
    HScroll1 = new platform::SpokenBar(
        Qt::Horizontal,
        {Calibration::kActivationIncr,
         Calibration::incrForScrollValue(Calibration::kFirstScrollValue),
         Calibration::incrForScrollValue(Calibration::kLastScrollValue), Calibration::kIncrStep},
        this);
    HScroll1->setRange(Calibration::kFirstScrollValue, Calibration::kLastScrollValue);
    HScroll1->setValue(Calibration::kFirstScrollValue);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    // A dragged thumb changes the value once, when it is let go.
    HScroll1->setTracking(false);
    // Qt's scroll bars invert their arrow keys (Left raises the value); here
    // Right raises it and moves the thumb right, as the bar's right arrow does.
    HScroll1->setInvertedControls(false);
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    HScroll1->setAccessibleName(QStringLiteral("Barra di calibrazione"));
    placeInTwips(HScroll1, 480, 1080, 5895, 255);

    Command2 = new platform::CommandButton(
        QStringLiteral("KLICCARE  sulla barra di scorrimento fino a che la figura  risulti una "
                       "CIRCONFERENZA"),
        this);
    placeInTwips(Command2, 360, 1560, 6255, 735);
    Command2->setAccessibleDescription(
        QStringLiteral("istruzione della finestra: il pulsante non esegue alcuna azione"));

    Text1 = new QLineEdit(QStringLiteral("Text1"), this);
    Text1->setAccessibleName(QStringLiteral("Rapporto tra altezza e larghezza"));
    placeInTwips(Text1, 360, 2880, 735, 375);

    Command1 = new platform::CommandButton(QStringLiteral("OK - continua"), this);
    placeInTwips(Command1, 3120, 2880, 1575, 615);

    Command3 = new platform::CommandButton(QStringLiteral("ESCI"), this);
    placeInTwips(Command3, 360, 4080, 1695, 615);

    platform::setTabOrder({HScroll1, Text1, Command1, Command2, Command3, Label1});

    connect(HScroll1, &QScrollBar::valueChanged, this, &Form2::HScroll1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);

    enableDrawing();
}

void Form2::Form_Activate() {
    state_.activate(drawing());
    showIncr();
}

void Form2::HScroll1_Change() {
    state_.scrollChanged(HScroll1->value(), drawing());
    showIncr();
}

void Form2::Command1_Click() {
    if (state_.accepted()) {
        navigator_.showForm(platform::FormId::Form3);
    } else {
        platform::showMessage(this, QStringLiteral("Impostare la risoluzione SCHERMO"));
    }
}

void Form2::Command3_Click() {
    navigator_.endProgram();
}

void Form2::showIncr() {
    Text1->setText(platform::numberToText(state_.Incr));
    describeFigure();
}

void Form2::describeFigure() {
    if (!hasDrawing()) {
        return;
    }
    const QSize area = drawing().deviceClientArea();
    const QString ratio = platform::numberToText(state_.Incr);
    const FigureShape shape = figureShape(state_.Incr, area.width(), area.height());
    HScroll1->setSpokenValue(ratio, state_.Incr,
                             QString::fromStdString(figureDescription(ratio.toStdString(), shape)));
}

void Form2::resizeEvent(QResizeEvent* event) {
    FormWindow::resizeEvent(event);
    // The same figure is round or not on another client area.
    describeFigure();
}

}  // namespace calibration
