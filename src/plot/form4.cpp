/*
 * Builds a window with three buttons and enables its drawing surface. Two handlers hand control to
 * Form3 through the navigator, and the third ends the program. Command2 also wipes the drawing on
 * the way, while Command1 leaves it as it stands.
 */
#include "form4.h"

#include "calibration/form2.h"
#include "parameters/form3.h"
#include "platform/controls.h"

namespace plot {

Form4::Form4(platform::Navigator& navigator, const calibration::Form2& form2,
             parameters::Form3& form3)
    : FormWindow(QStringLiteral("Form4"), 10605, 6780),
      navigator_(navigator),
      form2_(form2),
      form3_(form3) {
    using platform::placeInTwips;
    Command1 = new platform::CommandButton(QStringLiteral("RIPRENDI"), this);
    placeInTwips(Command1, 960, 720, 1695, 615);
    Command2 = new platform::CommandButton(QStringLiteral("Cancella e riprendi"), this);
    placeInTwips(Command2, 3000, 720, 1695, 615);
    Command3 = new platform::CommandButton(QStringLiteral("ESCI"), this);
    placeInTwips(Command3, 960, 1800, 1695, 615);
    // Runs from ESCI back to RIPRENDI, the reverse of the creation order that Qt's focus chain
    // would otherwise follow.
    platform::setTabOrder({Command3, Command2, Command1});

    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form4::Command3_Click);

    enableDrawing();
}

void Form4::Form_Activate() {}

void Form4::Command1_Click() {
    navigator_.showForm(platform::FormId::Form3);
}

void Form4::Command2_Click() {
    // This clear is the sole difference from Command1_Click.
    drawing().clear();
    navigator_.showForm(platform::FormId::Form3);
}

void Form4::Command3_Click() {
    navigator_.endProgram();
}

}  // namespace plot
