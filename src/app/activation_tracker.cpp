// SPDX-License-Identifier: GPL-3.0-or-later
#include "activation_tracker.h"

namespace app {

bool ActivationTracker::windowActivated(platform::FormId window) {
    if (front_ == window) {
        return false;
    }
    front_ = window;
    return true;
}

// Closing a window behind the front one changes nothing; closing the front one makes its next
// report count as new.
void ActivationTracker::windowClosed(platform::FormId window) {
    if (front_ == window) {
        front_.reset();
    }
}

}  // namespace app
