// SPDX-License-Identifier: GPL-3.0-or-later
#include "pending_activations.h"

#include <algorithm>

namespace app {

using platform::FormId;

// Added at 1000 ms with a size to wait for, an entry gets the deadline 1400 ms; without one it is
// ready at once.
void PendingActivations::add(FormId window, bool awaitsSize, Clock::time_point now) {
    entries_.push_back({window, awaitsSize ? std::optional(now + kSizeTimeLimit) : std::nullopt});
}

void PendingActivations::sizeArrived(FormId window) {
    for (Entry& entry : entries_) {
        if (entry.window == window) {
            entry.sizeDeadline.reset();
        }
    }
}

// A window can be listed more than once, as in A, B, A, so all its entries go.
void PendingActivations::remove(FormId window) {
    std::erase_if(entries_, [window](const Entry& entry) { return entry.window == window; });
}

std::vector<FormId> PendingActivations::takeReady(Clock::time_point now) {
    // The search stops at the first entry whose deadline is still ahead. With A ready, B waiting
    // and C ready, only A is taken and C stays behind B. A deadline equal to now no longer holds.
    const auto firstWaiting = std::find_if(entries_.begin(), entries_.end(), [now](const Entry& e) {
        return e.sizeDeadline && *e.sizeDeadline > now;
    });
    std::vector<FormId> ready;
    for (auto it = entries_.begin(); it != firstWaiting; ++it) {
        ready.push_back(it->window);
    }
    entries_.erase(entries_.begin(), firstWaiting);
    return ready;
}

std::vector<FormId> PendingActivations::takeAll() {
    std::vector<FormId> all;
    for (const Entry& entry : entries_) {
        all.push_back(entry.window);
    }
    entries_.clear();
    return all;
}

std::optional<PendingActivations::Clock::time_point> PendingActivations::nextDeadline() const {
    for (const Entry& entry : entries_) {
        if (entry.sizeDeadline) {
            return entry.sizeDeadline;
        }
    }
    return std::nullopt;
}

}  // namespace app
