// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Gives the program's text boxes, pages, calibration bar and announcements
// their accessible interfaces (accessible_field.h, accessible_page.h,
// accessible_bar.h, announcement.h). Called once, before the first window is
// made.
void installAccessibleInterfaces();

}  // namespace platform
