// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace platform {

// The properties of a scroll bar that says a value of the program's own in
// place of its position: the value as text, the same as a number, and what
// the bar says of it (accessible_bar.h gives it its voice).
inline constexpr const char* kSpokenValueProperty = "spokenValue";
inline constexpr const char* kSpokenNumberProperty = "spokenNumber";
inline constexpr const char* kSpokenReadoutProperty = "spokenReadout";
inline constexpr const char* kSpokenMinimumProperty = "spokenMinimum";
inline constexpr const char* kSpokenMaximumProperty = "spokenMaximum";
inline constexpr const char* kSpokenFirstProperty = "spokenFirst";
inline constexpr const char* kSpokenStepProperty = "spokenStep";

// The values a spoken bar says: `first` at its lowest position and `step`
// more at each position up to `maximum`. `minimum` is the smallest value it
// may say, below `first` when the program holds a value the bar has no
// position for (the calibration's 0,51 after an activation).
struct SpokenRange {
    double minimum = 0.0;
    double first = 0.0;
    double maximum = 0.0;
    double step = 1.0;
};

// Makes `bar` say values of its own, in the range given. Call it right after
// making the bar, before anything asks for its accessible interface.
void makeSpokenBar(QWidget* bar, const SpokenRange& range);

// What the bar says now: "0,53", 0.53 and "0,53: la figura è ...".
void setSpokenValue(QWidget* bar, const QString& value, double number, const QString& readout);

}  // namespace platform
