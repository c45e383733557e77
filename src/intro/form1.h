// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/form_window.h"
#include "platform/widgets/navigator.h"

namespace platform {
class CommandButton;
}

namespace typesetting {
class ExplanatoryPanel;
}

namespace intro {

// The introduction window: the page that explains the formulas and the
// button that goes on to the screen calibration.
class Form1 final : public platform::FormWindow {
    Q_OBJECT

public:
    explicit Form1(platform::Navigator& navigator);

    void Command1_Click();

    typesetting::ExplanatoryPanel* OLE1;
    platform::CommandButton* Command1;

private:
    platform::Navigator& navigator_;
};

}  // namespace intro
