// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "cell.h"
#include "platform/widgets/form_window.h"
#include "platform/widgets/navigator.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace platform {
class CommandButton;
}
namespace typesetting {
class ExplanatoryPanel;
}

namespace parameters {

// The parameter window: q, m, p, the two viewing angles and the choice of
// figure, checked before the plot window draws them; it also keeps the
// colour number of the plots.
class Form3 final : public platform::FormWindow {
    Q_OBJECT

public:
    explicit Form3(platform::Navigator& navigator);

    void Form_Activate() override;
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();

    void LeggiText1();
    void LeggiText2();
    void LeggiText3();
    void LeggiText6();
    void LeggiText7();

    // Read by the plot window at each of its activations.
    ParameterCell PQ, PM, PP, AA, AB;
    ChoiceCell Codip;
    ChoiceCell Contr;
    // Advanced by every plot; wraps as 16-bit arithmetic does.
    std::int16_t Miocolor = 0;

    QGroupBox* Frame1;
    QLabel* Label8;
    QLineEdit* Text6;
    QLabel* Label9;
    QLineEdit* Text7;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QLineEdit* Text2;
    QLabel* Label4;
    QLineEdit* Text3;
    QGroupBox* Frame2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    platform::CommandButton* Command1;
    platform::CommandButton* Command2;
    typesetting::ExplanatoryPanel* OLE1;

    // One row of the field readers' table.
    struct Field;

private:
    void readField(const Field& field);
    void clampColourNumber();
    void buildAngleFrame();
    void buildSizeFields();
    void buildFigureFrame();

    platform::Navigator& navigator_;
};

}  // namespace parameters
