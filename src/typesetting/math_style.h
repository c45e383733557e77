// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace typesetting {

// The faces, sizes and distances of the formulas, all in logical pixels at
// 96 dpi. Letters are set in Times New Roman italic, digits, "cos" and
// parentheses upright; the signs and the Greek letter come from "Symbol";
// scripts are 7 pt. Distances follow the usual conventions of mathematical
// typesetting, scaled to the 12 pt face, and the math axis (the height of
// fraction bars and of the middle of tall parentheses) is taken from the
// face itself so that a fraction bar lines up with the bars of "=".
struct MathStyle {
    QFont upright;
    QFont italic;
    QFont symbol;
    QFont symbolItalic;
    QFont scriptUpright;
    QFont scriptItalic;

    double em = 0.0;       // the size of the 12 pt face
    double axis = 0.0;     // above the baseline
    double xHeight = 0.0;  // of the letter face
    double rule = 0.0;     // thickness of fraction, radical and overbar rules

    double fractionGap = 0.0;   // between the bar and numerator or denominator
    double fractionSide = 0.0;  // free space left and right of a fraction bar
    double radicalGap = 0.0;    // between the radicand's top and the bar
    double overbarGap = 0.0;    // between the letters and the bar over them

    double superscriptRaise = 0.0;  // of a script's baseline over a letter
    double superscriptDrop = 0.0;   // below the top of a built-up base
    double subscriptLower = 0.0;    // of a script's baseline under a letter
    double subscriptDrop = 0.0;     // below the bottom of a built-up base
    double scriptSpace = 0.0;       // after every script

    double thinSpace = 0.0;    // between juxtaposed factors
    double mediumSpace = 0.0;  // around ±
    double thickSpace = 0.0;   // around =

    // The style of the course's formulas: Times New Roman and Symbol at 12 pt
    // with 7 pt scripts. Needs the application's fonts (QGuiApplication).
    static MathStyle course();
};

}  // namespace typesetting
