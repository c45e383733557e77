// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "formula_box.h"

namespace typesetting {

// A typeset formula and the same formula read aloud, for screen readers.
struct Formula {
    BoxPtr box;
    QString spoken;
};

}  // namespace typesetting
