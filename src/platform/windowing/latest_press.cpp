// SPDX-License-Identifier: GPL-3.0-or-later
// Built into the program and into the Wayland module alike: the module follows the presses, the
// program's tests check how.
#include "wayland_activation.h"

namespace platform {

void LatestPress::pointerLeft(Surface surface) {
    if (pointerSurface_ == surface) {
        pointerSurface_ = nullptr;
    }
}

void LatestPress::keyboardLeft(Surface surface) {
    if (keyboardSurface_ == surface) {
        keyboardSurface_ = nullptr;
    }
}

void LatestPress::button(std::uint32_t serial, bool pressed) {
    if (pressed && pointerSurface_ != nullptr) {
        latest_ = Press{serial, pointerSurface_};
    }
}

void LatestPress::key(std::uint32_t serial, bool pressed) {
    if (pressed && keyboardSurface_ != nullptr) {
        latest_ = Press{serial, keyboardSurface_};
    }
}

std::optional<LatestPress::Press> LatestPress::usable(
    const std::function<bool(Surface)>& isShown) const {
    if (!latest_ || !isShown(latest_->surface)) {
        return std::nullopt;
    }
    return latest_;
}

}  // namespace platform
