// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QString>

#include "parameters/form3.h"

// The parameter window's five fields in reading order: q, m, p, alfa, beta.
inline constexpr int kFieldCount = 5;

inline QLineEdit* fieldBox(const parameters::Form3& form3, int field) {
    QLineEdit* const boxes[kFieldCount] = {form3.Text1, form3.Text2, form3.Text3, form3.Text6,
                                           form3.Text7};
    return boxes[field];
}

inline const parameters::ParameterCell& fieldCell(const parameters::Form3& form3, int field) {
    const parameters::ParameterCell* const cells[kFieldCount] = {&form3.PQ, &form3.PM, &form3.PP,
                                                                 &form3.AA, &form3.AB};
    return *cells[field];
}

// What the user is told when the field's text is not a number.
inline QString fieldMessage(int field) {
    const char* const messages[kFieldCount] = {
        "Parametro q non è un numero", "Parametro m non è un numero", "Parametro p non è un numero",
        "Angolo alfa non è un numero", "Angolo beta non è un numero"};
    return QString::fromUtf8(messages[field]);
}
