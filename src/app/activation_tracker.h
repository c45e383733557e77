// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "platform/widgets/navigator.h"

namespace app {

// Decides when a window's activation work runs: each time another of the
// program's four windows comes to the front, whether a button showed it or
// the user brought it there.
//
// Qt also says "activated" when nothing changed for the program: after one
// of its message boxes closes (the window under it is active again) and when
// the user comes back from another application to the same window. Those
// reports name the window already in front, so they run nothing; a message
// box itself is not one of the four windows and is never reported here.
class ActivationTracker {
public:
    // Qt reports that `window` is now the active window. True when its
    // activation work must run.
    bool windowActivated(platform::FormId window);

    // `window` was closed through its frame. Showing it again later is an
    // activation even if no other window came to the front in between.
    void windowClosed(platform::FormId window);

    std::optional<platform::FormId> front() const { return front_; }

private:
    std::optional<platform::FormId> front_;
};

}  // namespace app
