// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// What a student can do to the program's windows, as plain data: a random
// sequence can be replayed, and replayed with actions left out, to find the
// shortest one that still breaks a rule.
struct Action {
    enum class Kind {
        IntroAvanti,        // Form1 "AVANTI"
        ScrollTo,           // Form2 scroll bar to `number` (1..30)
        ScrollStep,         // Form2 scroll bar arrow or trough: QAbstractSlider action `number`
        CalibrationOk,      // Form2 "OK - continua"
        CalibrationHint,    // Form2's instruction button, which does nothing
        TypeText,           // replace the text of Form3 field `number` (0..4) by `text`
        KeyIn,              // type `text` key by key at the end of Form3 field `number`
        ChooseEllipse,      // Form3 Option1
        ChooseHyperbola,    // Form3 Option2
        ParametersAvanti,   // Form3 "AVANTI"
        Riprendi,           // Form4 "RIPRENDI"
        CancellaRiprendi,   // Form4 "Cancella e riprendi"
        BringToFront,       // window `number` (0..3 for Form1..Form4)
        CloseThroughFrame,  // window `number`
        Esci,               // "ESCI" of window `number` (1..3 for Form2..Form4)
        ClickBehind,        // click ClickTarget `number` on a window behind the front one
        PictureMenu,        // Form4's context menu, by the menu key, closed by Escape
        CopyPicture,        // Form4 Ctrl+C
        SavePicture,   // Form4 Ctrl+S; the file dialog cancelled (0) or a name typed (1 PNG, 2 SVG)
        PrintPicture,  // Form4 Ctrl+P; the print dialog cancelled (0) or a file printed (1)
        PrintRelief,   // Form4 Ctrl+Shift+P; the same
    };
    Kind kind = Kind::IntroAvanti;
    int number = 0;
    QString text;
};

// What a click on a window that is not in front may land on. The window
// system makes the window active and hands the click over with that news:
// the window's activation work comes first, then the click.
enum class ClickTarget {
    IntroAvanti,      // Form1 "AVANTI"
    CalibrationOk,    // Form2 "OK - continua"
    CalibrationHint,  // Form2's instruction button
    BarLeftArrow,     // Form2 scroll bar: its arrows, and its trough a third
    BarRightArrow,    // of the way in from either end
    BarTroughLeft,
    BarTroughRight,
    ParametersAvanti,  // Form3 "AVANTI"
    Ellipse,           // Form3 Option1
    Hyperbola,         // Form3 Option2
    Riprendi,          // Form4 "RIPRENDI"
    CancellaRiprendi,  // Form4 "Cancella e riprendi"
    CalibrationEsci,   // the "ESCI" of Form2, Form3, Form4
    ParametersEsci,
    PlotEsci,
};

// The action a click on the target stands for once its window is in front:
// the same window, the same effect.
Action clickedAction(ClickTarget target);

// `count` actions drawn from std::mt19937 started at `start`: the same
// numbers give the same actions on every machine.
std::vector<Action> randomActions(std::uint32_t start, int count);

// One line for a failure report, with the text's unusual characters escaped.
QString describe(const Action& action);
