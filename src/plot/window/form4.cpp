// SPDX-License-Identifier: GPL-3.0-or-later
#include "form4.h"

#include "calibration/form2.h"
#include "plot/core/dots_in_window.h"
#include "parameters/form3.h"
#include "plot/window/picture_actions.h"
#include "platform/access/announcement.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/number_text.h"
#include "plot/core/plot_description.h"

namespace plot {

// Runs the plot window: builds its three buttons and picture menu, and turns the parameter
// window's cells into one more plot on the drawing. On activation the cells are checked, the plot
// is recorded, projection and scale are set up, CALCOLA() draws the dots, and describePlot() words
// the result for screen readers. The drawing and record_ must stay in step, since copies, files
// and prints are made from both; so they grow together on activation and are cleared together by
// Command2_Click().
Form4::Form4(platform::Navigator& navigator, const calibration::Form2& form2,
             parameters::Form3& form3)
    : FormWindow(QStringLiteral("Form4"), 10605, 6780),
      navigator_(navigator),
      form2_(form2),
      form3_(form3) {
    // Screen readers say the caption; this says what the window is for.
    setAccessibleDescription(QStringLiteral(
        "Grafico del paraboloide: una nuvola di punti con le sezioni principali in rosso"));
    using platform::placeInTwips;
    Command1 = new platform::CommandButton(QStringLiteral("RIPRENDI"), this);
    placeInTwips(Command1, 960, 720, 1695, 615);
    Command2 = new platform::CommandButton(QStringLiteral("Cancella e riprendi"), this);
    placeInTwips(Command2, 3000, 720, 1695, 615);
    Command3 = new platform::CommandButton(QStringLiteral("ESCI"), this);
    placeInTwips(Command3, 960, 1800, 1695, 615);
    platform::setTabOrder({Command3, Command2, Command1});
    announcement_ = new platform::Announcement(this);

    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form4::Command3_Click);

    enableDrawing();
    // Gets the calibration as a callback, not a number, so that it reads the value current when
    // asked.
    pictureActions_ =
        new PictureActions(*this, drawing(), record_, [this] { return form2_.Incr(); });
    connect(pictureActions_, &PictureActions::announced, announcement_,
            &platform::Announcement::say);
}

void Form4::Form_Activate() {
    const parameters::ParameterCell* cells[] = {&form3_.PQ, &form3_.PM, &form3_.PP, &form3_.AA,
                                                &form3_.AB};
    // All five cells are checked before anything changes, so one rejected entry leaves the
    // drawing, the record and the description as they were.
    for (const parameters::ParameterCell* cell : cells) {
        if (!cell->holdsValue()) {
            return;
        }
    }
    const PlotCells plotCells{form3_.PQ.value(), form3_.PM.value(), form3_.PP.value(),
                              form3_.AA.value(), form3_.AB.value()};
    const platform::ImageSurface& image = drawing();
    // Recorded with the drawing's size and pixel ratio as they are now, so the plot can be rebuilt
    // later. It must precede describePlot(), which counts it.
    record_.add(
        {plotCells,
         form2_.Incr(),
         figure(),
         form3_.Miocolor,
         {image.clientArea().width(), image.clientArea().height(), image.devicePixelRatio()}});
    // Projection and scale come first because CALCOLA() takes only the figure, the colour and the
    // target.
    plot_.setUpProjection(plotCells);
    plot_.setUpScale(form2_.Incr(), drawing());
    CALCOLA();
    describePlot();
}

int Form4::figure() const {
    // No figure chosen ("") draws as the hyperbola, like any value but 1.
    return form3_.Codip.holdsValue() ? form3_.Codip.value() : 0;
}

// The target wraps the drawing and notes which kinds of dots landed inside the window; both flags
// are kept for describePlot().
void Form4::CALCOLA() {
    DotsInWindow<platform::ImageSurface> target(drawing());
    plot_.CALCOLA(figure(), form3_.Miocolor, target);
    ordinaryDotsShown_ = target.ordinaryDotsShown();
    sectionDotsShown_ = target.sectionDotsShown();
}

void Form4::Command1_Click() {
    navigator_.showForm(platform::FormId::Form3);
}

// Drawing and record are emptied together; the same sentence then replaces the old plot's
// description and is spoken at once.
void Form4::Command2_Click() {
    drawing().clear();
    record_.clear();
    const QString cleared = QString::fromStdString(clearedDescription());
    setAccessibleDescription(cleared);
    announcement_->say(cleared);
    navigator_.showForm(platform::FormId::Form3);
}

void Form4::Command3_Click() {
    navigator_.endProgram();
}

// Relies on the flags left by CALCOLA() and on the plot already being in record_.
void Form4::describePlot() {
    PlotFacts facts;
    facts.elliptic = form3_.Codip == 1;
    facts.q = platform::numberToText(form3_.PQ.value()).toStdString();
    facts.m = platform::numberToText(form3_.PM.value()).toStdString();
    facts.p = platform::numberToText(form3_.PP.value()).toStdString();
    facts.alfa = platform::numberToText(form3_.AA.value()).toStdString();
    facts.beta = platform::numberToText(form3_.AB.value()).toStdString();
    facts.colourNumber = form3_.Miocolor;
    facts.ordinaryDotsShown = ordinaryDotsShown_;
    facts.sectionDotsShown = sectionDotsShown_;
    // Said when the window comes to the front, right after the plot.
    const int plots = static_cast<int>(record_.plots().size());
    setAccessibleDescription(QString::fromStdString(plotDescription(facts, plots)));
}

}  // namespace plot
