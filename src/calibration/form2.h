// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calibration.h"
#include "platform/access/spoken_bar.h"
#include "platform/widgets/form_window.h"
#include "platform/widgets/navigator.h"

class QLabel;
class QLineEdit;

namespace platform {
class CommandButton;
}

namespace calibration {

// The screen calibration window: the user moves the scroll bar until the
// figure is a true circle, which fixes Incr for the plot window.
class Form2 final : public platform::FormWindow {
    Q_OBJECT

public:
    explicit Form2(platform::Navigator& navigator);

    double Incr() const { return state_.Incr; }

    void Form_Activate() override;
    void HScroll1_Change();
    void Command1_Click();
    void Command3_Click();

    QLabel* Label1;
    platform::SpokenBar* HScroll1;
    platform::CommandButton* Command2;
    QLineEdit* Text1;
    platform::CommandButton* Command1;
    platform::CommandButton* Command3;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showIncr();
    // What the bar tells a screen reader: the ratio and the figure's shape
    // on this client area.
    void describeFigure();

    platform::Navigator& navigator_;
    Calibration state_;
};

}  // namespace calibration
