// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/form_window.h"
#include "platform/widgets/navigator.h"
#include "plot/core/plot_record.h"
#include "plot/core/surface_plot.h"

namespace calibration {
class Form2;
}
namespace parameters {
class Form3;
}
namespace platform {
class Announcement;
class CommandButton;
}  // namespace platform

namespace plot {

class PictureActions;

// The plot window: each activation draws one more paraboloid, from the
// parameter window's cells, over the plots already there.
class Form4 final : public platform::FormWindow {
    Q_OBJECT

public:
    Form4(platform::Navigator& navigator, const calibration::Form2& form2,
          parameters::Form3& form3);

    // Draws one more plot from the parameter window's cells; nothing at all
    // while one of them holds a rejected entry.
    void Form_Activate() override;
    void TRASFORM() { plot_.TRASFORM(); }
    void CALCOLA();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    platform::CommandButton* Command1;
    platform::CommandButton* Command2;
    platform::CommandButton* Command3;

    // The window's variables (P1, CA, CX, M, OA, ...), as the last plot left them.
    const SurfacePlot& variables() const { return plot_; }

    // The plots since the last clear, and what copies, saves and prints them.
    const PlotRecord& record() const { return record_; }
    PictureActions& pictureActions() { return *pictureActions_; }

private:
    int figure() const;
    void describePlot();

    platform::Navigator& navigator_;
    const calibration::Form2& form2_;
    parameters::Form3& form3_;
    SurfacePlot plot_;
    PlotRecord record_;
    PictureActions* pictureActions_;
    platform::Announcement* announcement_;
    // Whether the last plot set ordinary dots, and section dots, inside the
    // window.
    bool ordinaryDotsShown_ = false;
    bool sectionDotsShown_ = false;
};

}  // namespace plot
