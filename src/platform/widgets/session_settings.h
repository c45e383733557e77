// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// The program keeps nothing between runs, yet Qt's file dialog writes its
// history and last folder into the user's settings as it closes, even when it
// is cancelled. Sends every setting of this process to a folder of its own,
// removed as the program ends (the dialog's next folder is the session's
// last save anyway). Called once at start, before any window.
void keepSettingsForTheSession();

}  // namespace platform
