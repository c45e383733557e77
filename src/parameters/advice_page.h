// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "typesetting/page.h"

namespace parameters {

// The page at the bottom of the parameter window: advice on the values to
// enter. 10778 x 2415 twips. Needs the application's fonts (QGuiApplication).
typesetting::Page advicePage();

}  // namespace parameters
