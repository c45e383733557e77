// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page.h"

namespace intro {

// The page at the bottom of the parameter window: advice on the values to
// enter. 10778 x 2415 twips. Needs the application's fonts (QGuiApplication).
Page advicePage();

}  // namespace intro
