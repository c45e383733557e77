// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QWindow;

namespace app {

// Brings a window of the program to the front on a Wayland compositor that offers
// xdg_activation_v1, with a token vouched for by the user's own latest press.
//
// A compositor grants the request only for the input that caused it: GNOME's checks the serial
// of a button press (or a key) against the surface that got it. Qt asks with the serial of the
// last input event, which after a click is the release, and GNOME refuses it. The program keeps
// its own pointer and keyboard of the seat, on Qt's connection and a queue of its own, to know
// the serial of each press and the surface it went to.
class WaylandActivation {
public:
    // Null unless Qt runs on Wayland and the compositor offers activation.
    static std::unique_ptr<WaylandActivation> create();
    ~WaylandActivation();

    // Asks the compositor to bring `window` to the front for the user's latest press of a key or
    // a mouse button on a window of the program still shown. False when there is none.
    bool activate(QWindow* window);

    struct State;

private:
    class InputWatch;
    explicit WaylandActivation(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
    std::unique_ptr<InputWatch> watch_;
};

}  // namespace app
