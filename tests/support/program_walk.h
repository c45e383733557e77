// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QScrollBar>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "parameters/form3.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "plot/window/form4.h"

// The faces and the locale of the program's Italian users.
inline void useProgramFontsAndItalian() {
    platform::installFontSubstitutes();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

// Starts the program and presses "AVANTI": the calibration window, active
// and with its activation work done, or null.
inline calibration::Form2* walkToCalibration(app::WindowFlow& flow) {
    flow.start();
    if (!waitForActivation(flow.form1())) {
        return nullptr;
    }
    flow.form1()->Command1->click();
    if (!flow.form2() || !waitForActivation(flow.form2())) {
        return nullptr;
    }
    return flow.form2();
}

// On to the parameter window, the calibration bar at `scrollValue`.
inline parameters::Form3* walkToParameters(app::WindowFlow& flow, int scrollValue) {
    calibration::Form2* form2 = walkToCalibration(flow);
    if (form2 == nullptr) {
        return nullptr;
    }
    form2->HScroll1->setValue(scrollValue);
    form2->Command1->click();
    if (!flow.form3() || !waitForActivation(flow.form3())) {
        return nullptr;
    }
    return flow.form3();
}

// On to the plot window after one plot: the calibration bar at
// `scrollValue`, the defaults with "Ellisse o Circonferenza".
inline bool walkToPlot(app::WindowFlow& flow, int scrollValue) {
    parameters::Form3* form3 = walkToParameters(flow, scrollValue);
    if (form3 == nullptr) {
        return false;
    }
    form3->Option1->click();
    form3->Command2->click();
    return flow.form4() && waitForActivation(flow.form4());
}

// Brings a window to the front as the user would, and waits until Qt says so.
inline bool bringToFront(QWidget* window) {
    window->raise();
    window->activateWindow();
    return waitForActivation(window);
}
