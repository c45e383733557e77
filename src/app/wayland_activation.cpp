// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland_activation.h"

#include <unistd.h>
#include <wayland-client.h>

#include <qpa/qplatformnativeinterface.h>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>
#include <cstring>
#include <string>

#include "xdg-activation-v1-client-protocol.h"

namespace app {

Q_LOGGING_CATEGORY(lcActivation, "paraboloide.flow.activation", QtInfoMsg)

struct WaylandActivation::State {
    // Qt's own connection, borrowed: the destructor leaves it open.
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    // A wrapper of the display assigned to the queue above. Objects made through it inherit that
    // queue, so their events do not land in Qt's.
    wl_display* displayOnQueue = nullptr;
    wl_registry* registry = nullptr;
    xdg_activation_v1* activation = nullptr;
    wl_seat* seat = nullptr;
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    // The program's surfaces under the pointer and with the keyboard. They belong to Qt, which
    // may have destroyed them since: they are only compared, or passed on once checked.
    wl_surface* pointerSurface = nullptr;
    wl_surface* keyboardSurface = nullptr;
    // The user's latest press of a button or a key, and the surface it went to.
    std::uint32_t pressSerial = 0;
    wl_surface* pressSurface = nullptr;
    // The answer to the latest token request.
    std::string token;
    bool tokenDone = false;

    // The proxies go before the queue their events are assigned to. The null checks matter because
    // create() can give up with only some of the objects bound.
    ~State() {
        if (pointer != nullptr) {
            wl_pointer_destroy(pointer);
        }
        if (keyboard != nullptr) {
            wl_keyboard_destroy(keyboard);
        }
        if (seat != nullptr) {
            wl_seat_destroy(seat);
        }
        if (activation != nullptr) {
            xdg_activation_v1_destroy(activation);
        }
        if (registry != nullptr) {
            wl_registry_destroy(registry);
        }
        if (displayOnQueue != nullptr) {
            wl_proxy_wrapper_destroy(displayOnQueue);
        }
        if (queue != nullptr) {
            wl_event_queue_destroy(queue);
        }
    }
};

namespace {

using State = WaylandActivation::State;

// Each listener is registered with the State's address as its data, so the State must not move
// while its proxies live. Handing over the unique_ptr that owns it leaves that address unchanged.
State& stateOf(void* data) {
    return *static_cast<State*>(data);
}

void pointerEnter(void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t,
                  wl_fixed_t) {
    stateOf(data).pointerSurface = surface;
}
void pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
    // A leave that names another surface than the recorded one must not wipe out a newer enter.
    if (stateOf(data).pointerSurface == surface) {
        stateOf(data).pointerSurface = nullptr;
    }
}
void pointerButton(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t,
                   std::uint32_t buttonState) {
    State& state = stateOf(data);
    // Releases are skipped, so the serial stays that of the press. Pointer and keyboard write the
    // same pair of fields, and whichever press is dispatched last wins.
    if (buttonState == WL_POINTER_BUTTON_STATE_PRESSED && state.pointerSurface != nullptr) {
        state.pressSerial = serial;
        state.pressSurface = state.pointerSurface;
    }
}
void pointerMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void pointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void pointerFrame(void*, wl_pointer*) {}
void pointerAxisSource(void*, wl_pointer*, std::uint32_t) {}
void pointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void pointerAxisSteps(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

// The entries follow the order of events in the protocol. The last two, discrete steps and
// high-resolution steps, have the same signature and share one empty function.
const wl_pointer_listener pointerListener{
    pointerEnter, pointerLeave,      pointerMotion,   pointerButton,    pointerAxis,
    pointerFrame, pointerAxisSource, pointerAxisStop, pointerAxisSteps, pointerAxisSteps,
};

// The descriptor belongs to the receiver, so it is closed even though the keymap is not used;
// otherwise each keymap event would leak one.
void keyboardKeymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) {
    close(fd);
}
void keyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
    stateOf(data).keyboardSurface = surface;
}
void keyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
    if (stateOf(data).keyboardSurface == surface) {
        stateOf(data).keyboardSurface = nullptr;
    }
}
void keyboardKey(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t,
                 std::uint32_t keyState) {
    State& state = stateOf(data);
    if (keyState == WL_KEYBOARD_KEY_STATE_PRESSED && state.keyboardSurface != nullptr) {
        state.pressSerial = serial;
        state.pressSurface = state.keyboardSurface;
    }
}
void keyboardModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                       std::uint32_t, std::uint32_t) {}
void keyboardRepeat(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

const wl_keyboard_listener keyboardListener{
    keyboardKeymap, keyboardEnter, keyboardLeave, keyboardKey, keyboardModifiers, keyboardRepeat,
};

// The compositor sends the whole set of capabilities each time it changes, so each device is
// compared with what is already held: made when it appears, destroyed when it goes.
void seatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
    State& state = stateOf(data);
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (pointer && state.pointer == nullptr) {
        state.pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(state.pointer, &pointerListener, &state);
    } else if (!pointer && state.pointer != nullptr) {
        wl_pointer_destroy(state.pointer);
        state.pointer = nullptr;
        // No leave event can arrive through a destroyed pointer, so its surface is forgotten here.
        state.pointerSurface = nullptr;
    }
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (keyboard && state.keyboard == nullptr) {
        state.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(state.keyboard, &keyboardListener, &state);
    } else if (!keyboard && state.keyboard != nullptr) {
        wl_keyboard_destroy(state.keyboard);
        state.keyboard = nullptr;
        state.keyboardSurface = nullptr;
    }
}
void seatName(void*, wl_seat*, const char*) {}
const wl_seat_listener seatListener{seatCapabilities, seatName};

// Called for each global during the first round trip in create(). Only the first match of each
// interface is bound. The seat is capped at version 5, so an offer of 9 binds 5 and an offer of 4
// binds 4, and the listeners need not handle events added later.
void addGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    State& state = stateOf(data);
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0 &&
        state.activation == nullptr) {
        state.activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && state.seat == nullptr) {
        // The first seat is the one Qt takes as its own.
        state.seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5u)));
        // Added right after binding, before the seat's capabilities event can be dispatched and
        // lost.
        wl_seat_add_listener(state.seat, &seatListener, &state);
    }
}
void removeGlobal(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener{addGlobal, removeGlobal};

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    // Copied, because the argument is valid only during this callback, while activate() uses the
    // token after it.
    stateOf(data).token = token;
    stateOf(data).tokenDone = true;
}
const xdg_activation_token_v1_listener tokenListener{tokenDone};

QPlatformNativeInterface* native() {
    return QGuiApplication::platformNativeInterface();
}

// A window has no handle until Qt has created its platform window; it then counts as having no
// surface.
wl_surface* surfaceOf(QWindow* window) {
    if (window == nullptr || window->handle() == nullptr) {
        return nullptr;
    }
    return static_cast<wl_surface*>(native()->nativeResourceForWindow("surface", window));
}

// Whether `surface` is still the surface of a window the program shows.
bool isShownSurface(const wl_surface* surface) {
    // Without this check a null surface would match a visible window that has no surface yet,
    // since surfaceOf() returns null for it.
    if (surface == nullptr) {
        return false;
    }
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->isVisible() && surfaceOf(window) == surface) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The events of the program's own pointer and keyboard wait in their queue until dispatched:
// each input event Qt hands over takes them off, so that they do not pile up.
class WaylandActivation::InputWatch : public QObject {
public:
    explicit InputWatch(State& state) : state_(state) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::Wheel:
                // This runs only the callbacks of events already read from the connection; it
                // neither reads nor blocks.
                wl_display_dispatch_queue_pending(state_.display, state_.queue);
                break;
            default:
                break;
        }
        // The filter only observes: Qt delivers the event as usual.
        return false;
    }

private:
    State& state_;
};

// The watch takes its reference from the member, since the parameter has been moved from by then.
// This relies on state_ being declared before watch_, which also makes the watch go first on
// destruction.
WaylandActivation::WaylandActivation(std::unique_ptr<State> state)
    : state_(std::move(state)), watch_(std::make_unique<InputWatch>(*state_)) {
    QCoreApplication::instance()->installEventFilter(watch_.get());
}

// Defined here because State and InputWatch are complete types only in this file, and the
// unique_ptr members need that to delete them.
WaylandActivation::~WaylandActivation() = default;

std::unique_ptr<WaylandActivation> WaylandActivation::create() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        native() == nullptr) {
        return nullptr;
    }
    auto* display = static_cast<wl_display*>(native()->nativeResourceForIntegration("wl_display"));
    if (display == nullptr) {
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->display = display;
    state->queue = wl_display_create_queue(display);
    // Assigning the display itself to the new queue would affect Qt too, so a wrapper carries the
    // assignment. It is set before the registry is requested, so that no registry event can slip
    // into the default queue.
    state->displayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(state->displayOnQueue), state->queue);
    state->registry = wl_display_get_registry(state->displayOnQueue);
    wl_registry_add_listener(state->registry, &registryListener, state.get());
    // The globals, then the seat's capabilities.
    wl_display_roundtrip_queue(display, state->queue);
    // The seat is bound only while the first round trip dispatches the globals, so the answer to
    // that binding needs a second one.
    wl_display_roundtrip_queue(display, state->queue);
    // Returning here destroys the State, which releases whatever was bound.
    if (state->activation == nullptr || state->seat == nullptr) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<WaylandActivation>(new WaylandActivation(std::move(state)));
}

// Trades the latest press for a token, waits for the answer, then spends the token on the window.
// True means that the request was sent, not that the compositor granted it.
bool WaylandActivation::activate(QWindow* window) {
    State& state = *state_;
    // The press that led here may still be queued; dispatching first brings the serial and surface
    // up to date.
    wl_display_dispatch_queue_pending(state.display, state.queue);
    wl_surface* target = surfaceOf(window);
    if (target == nullptr || !isShownSurface(state.pressSurface)) {
        return false;
    }
    // The token object inherits the queue of the activation object, so the round trips below
    // dispatch its answer.
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(state.activation);
    xdg_activation_token_v1_add_listener(token, &tokenListener, &state);
    // The serial, surface and app id describe the request and must be set before the commit.
    xdg_activation_token_v1_set_serial(token, state.pressSerial, state.seat);
    xdg_activation_token_v1_set_surface(token, state.pressSurface);
    const QByteArray appId = QGuiApplication::desktopFileName().toUtf8();
    if (!appId.isEmpty()) {
        xdg_activation_token_v1_set_app_id(token, appId.constData());
    }
    // Left true from an earlier request, this would end the wait at once and reuse the old token.
    state.tokenDone = false;
    xdg_activation_token_v1_commit(token);
    // The compositor answers at once; waiting for it here keeps the request in step with the
    // flow, which checks a moment later whether the window came.
    for (int tries = 0; !state.tokenDone && tries < 3; ++tries) {
        // A negative result means the connection failed, so further tries are pointless.
        if (wl_display_roundtrip_queue(state.display, state.queue) < 0) {
            break;
        }
    }
    // Destroyed whether or not the answer came; the token text lives on in the State.
    xdg_activation_token_v1_destroy(token);
    if (!state.tokenDone) {
        return false;
    }
    qCDebug(lcActivation) << "activating" << window->title() << "for the press"
                          << state.pressSerial;
    xdg_activation_v1_activate(state.activation, state.token.c_str(), target);
    // No round trip follows, so without a flush the request could sit in the client's buffer.
    wl_display_flush(state.display);
    return true;
}

}  // namespace app
