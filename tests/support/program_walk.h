#pragma once

#include <QLocale>
#include <QScrollBar>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "parameters/form3.h"
#include "platform/controls.h"
#include "platform/fonts.h"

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
