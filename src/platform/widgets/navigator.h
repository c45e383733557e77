// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// The program's four windows.
enum class FormId { Form1, Form2, Form3, Form4 };

// What a window's buttons ask of the window flow. Showing is never modal:
// the caller returns at once and the shown window activates afterwards.
class Navigator {
public:
    virtual ~Navigator() = default;
    // Creates the window on first use, makes it visible, in front and active.
    virtual void showForm(FormId id) = 0;
    // Ends the program at once: every window closes, no further handler runs.
    virtual void endProgram() = 0;
};

}  // namespace platform
