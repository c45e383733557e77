// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/widgets/navigator.h"

namespace app {

// The activations Qt has reported and whose work has not run yet, in the
// order Qt reported them.
//
// A window that opens maximized may be reported active before the window
// system gives it its maximized size; work that draws for the window's size
// waits for that size, or for a short time limit where the window system
// never maximizes. A window that waits holds back the ones reported after
// it, so that the work still runs in the order of the reports.
class PendingActivations {
public:
    using Clock = std::chrono::steady_clock;

    // How long an activation waits for a maximized size that does not come.
    static constexpr std::chrono::milliseconds kSizeTimeLimit{400};

    // Qt reported `window` active at `now`; `awaitsSize` when the window
    // was shown maximized and its maximized size has not arrived yet.
    void add(platform::FormId window, bool awaitsSize, Clock::time_point now);

    // The window system gave `window` its maximized size.
    void sizeArrived(platform::FormId window);

    // `window` was closed through its frame: its work no longer runs.
    void remove(platform::FormId window);

    // The activations whose work may run at `now`, in order, taken off the list.
    std::vector<platform::FormId> takeReady(Clock::time_point now);

    // Every pending activation, in order, taken off the list: the user's
    // input for a window must find the work done, whatever the size.
    std::vector<platform::FormId> takeAll();

    // When the first activation still waiting for its size stops waiting.
    std::optional<Clock::time_point> nextDeadline() const;

    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        platform::FormId window;
        std::optional<Clock::time_point> sizeDeadline;  // none: ready
    };
    std::vector<Entry> entries_;
};

}  // namespace app
