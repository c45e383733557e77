#pragma once

#include "platform/form_window.h"
#include "platform/navigator.h"

namespace calibration {
class Form2;
}
namespace parameters {
class Form3;
}
namespace platform {
class CommandButton;
}

namespace plot {

// The plot window: each activation draws one more paraboloid, from the
// parameter window's cells, over the plots already there.
class Form4 final : public platform::FormWindow {
    Q_OBJECT

public:
    Form4(platform::Navigator& navigator, const calibration::Form2& form2,
          parameters::Form3& form3);

    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    platform::CommandButton* Command1;
    platform::CommandButton* Command2;
    platform::CommandButton* Command3;

private:
    platform::Navigator& navigator_;
    const calibration::Form2& form2_;
    parameters::Form3& form3_;
};

}  // namespace plot
