// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWindow;

namespace platform {

// The user's latest press of a key or a mouse button on one of the program's Wayland surfaces,
// followed from the seat's pointer and keyboard events. Surfaces are only compared, never used:
// they belong to Qt, which may have destroyed them since.
class LatestPress {
public:
    using Surface = const void*;
    struct Press {
        std::uint32_t serial;
        Surface surface;
    };

    void pointerEntered(Surface surface) { pointerSurface_ = surface; }
    void pointerLeft(Surface surface);
    void button(std::uint32_t serial, bool pressed);
    void keyboardEntered(Surface surface) { keyboardSurface_ = surface; }
    void keyboardLeft(Surface surface);
    void key(std::uint32_t serial, bool pressed);
    // The seat lost its pointer or its keyboard.
    void pointerGone() { pointerSurface_ = nullptr; }
    void keyboardGone() { keyboardSurface_ = nullptr; }

    // The latest press, when it went to a surface `isShown` still names as the program's.
    std::optional<Press> usable(const std::function<bool(Surface)>& isShown) const;

private:
    Surface pointerSurface_ = nullptr;
    Surface keyboardSurface_ = nullptr;
    std::optional<Press> latest_;
};

// Brings a window of the program to the front on a Wayland compositor that offers
// xdg_activation_v1, with a token vouched for by the user's own latest press.
//
// A compositor grants the request only for the input that caused it: GNOME's checks the serial
// of a button press (or a key) against the surface that got it. Qt asks with the serial of the
// last input event, which after a click is the release, and GNOME refuses it. The program keeps
// its own pointer and keyboard of the seat, on Qt's connection and a queue of its own, to know
// the serial of each press and the surface it went to.
//
// Where the compositor is GNOME's (it offers gtk_shell1), a message box is also marked modal:
// mutter then gives the keyboard to the box whenever its parent is clicked or asked for, as it
// does for GTK's own dialogs.
class WaylandActivation {
public:
    // Null unless Qt runs on Wayland and the compositor offers activation. Must go before the
    // QGuiApplication, on whose connection its objects live.
    static std::unique_ptr<WaylandActivation> create();
    ~WaylandActivation();
    WaylandActivation(const WaylandActivation&) = delete;
    WaylandActivation& operator=(const WaylandActivation&) = delete;

    // Asks the compositor to bring `window` to the front for the user's latest press of a key or
    // a mouse button on a window of the program still shown. False, with the reason in the log,
    // when there is none or the compositor gives no token.
    bool activate(QWindow* window);

    // Tells the compositor, where it has a way to hear it, that the shown `dialog` is modal to
    // its transient parent. False where it cannot be told.
    bool markModal(QWindow* dialog);

    struct State;

private:
    class InputWatch;
    explicit WaylandActivation(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
    std::unique_ptr<InputWatch> watch_;
};

}  // namespace platform
