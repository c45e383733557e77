// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "typesetting/page.h"

namespace intro {

// The page of the introduction window: the paraboloid in space and the six
// formulas that lead to the polar form from which the plot is computed.
// 10208 x 7841 twips. Needs the application's fonts (QGuiApplication).
typesetting::Page introductionPage();

}  // namespace intro
