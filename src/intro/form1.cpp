// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "introduction_page.h"
#include "platform/widgets/controls.h"
#include "typesetting/explanatory_panel.h"

namespace intro {

// Builds the introduction window, a page panel above a single button, and hands control on: a
// click on AVANTI reaches Command1_Click, which asks the navigator for Form2. The navigator is
// held by reference, so it must outlive the window.
Form1::Form1(platform::Navigator& navigator)
    : FormWindow(QStringLiteral("Form1"), 11670, 8565), navigator_(navigator) {
    // Screen readers say the caption; this says what the window is for.
    setAccessibleDescription(
        QStringLiteral("Introduzione: il paraboloide nello spazio e le formule del disegno"));
    using typesetting::ExplanatoryPanel;
    OLE1 = new ExplanatoryPanel(&introductionPage, ExplanatoryPanel::Border::None, this);
    // The panel ends at 300 + 7095 = 7395 twips, 45 above the button's top.
    platform::placeInTwips(OLE1, 690, 300, 10215, 7095);
    Command1 = new platform::CommandButton(QStringLiteral("AVANTI"), this);
    platform::placeInTwips(Command1, 4200, 7440, 2895, 855);
    platform::setTabOrder({OLE1, Command1});
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
}

void Form1::Command1_Click() {
    navigator_.showForm(platform::FormId::Form2);
}

}  // namespace intro
