// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// The program's name as the user reads it: the message boxes' title and the
// title of the pictures it writes.
inline constexpr const char* kProgramTitle = "Paraboloide";

}  // namespace platform
