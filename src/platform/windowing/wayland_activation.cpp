// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland_activation.h"

#include <unistd.h>
#include <wayland-client.h>

#include <qpa/qplatformnativeinterface.h>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gtk-shell-modal-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"

namespace platform {

Q_LOGGING_CATEGORY(lcActivation, "paraboloide.flow.activation", QtInfoMsg)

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

namespace {

// The seat's version the program speaks: release requests for seat, pointer and keyboard, and
// the pointer's frame and axis events.
constexpr std::uint32_t kSeatVersion = 5;
// The first versions with a release request, which frees the compositor's object too.
constexpr std::uint32_t kSeatReleaseVersion = 5;
constexpr std::uint32_t kInputReleaseVersion = 3;
// Roundtrips given to the compositor to answer a token request; it answers in the first.
constexpr int kTokenRoundtrips = 3;
// Roundtrips given to the seat's first capabilities after the globals came; it sends them in
// answer to the bind, in the first.
constexpr int kCapabilityRoundtrips = 3;

void freeSeat(wl_seat* seat) {
    if (wl_seat_get_version(seat) >= kSeatReleaseVersion) {
        wl_seat_release(seat);
    } else {
        wl_seat_destroy(seat);
    }
}
void freePointer(wl_pointer* pointer) {
    if (wl_pointer_get_version(pointer) >= kInputReleaseVersion) {
        wl_pointer_release(pointer);
    } else {
        wl_pointer_destroy(pointer);
    }
}
void freeKeyboard(wl_keyboard* keyboard) {
    if (wl_keyboard_get_version(keyboard) >= kInputReleaseVersion) {
        wl_keyboard_release(keyboard);
    } else {
        wl_keyboard_destroy(keyboard);
    }
}

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* proxy) const { Free(proxy); }
};
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

using Queue = Owned<wl_event_queue, wl_event_queue_destroy>;
using DisplayWrapper = Owned<void, wl_proxy_wrapper_destroy>;
using Registry = Owned<wl_registry, wl_registry_destroy>;
using Activation = Owned<xdg_activation_v1, xdg_activation_v1_destroy>;
using Token = Owned<xdg_activation_token_v1, xdg_activation_token_v1_destroy>;
using Seat = Owned<wl_seat, freeSeat>;
using Pointer = Owned<wl_pointer, freePointer>;
using Keyboard = Owned<wl_keyboard, freeKeyboard>;
using GtkShell = Owned<gtk_shell1, gtk_shell1_destroy>;
// gtk_surface1 has no destructor request at the version bound: the compositor's object goes
// with the surface.
using GtkSurface = Owned<gtk_surface1, gtk_surface1_destroy>;

}  // namespace

struct WaylandActivation::State {
    wl_display* display = nullptr;
    // Declared first, freed last: every proxy below is on it.
    Queue queue;
    DisplayWrapper displayOnQueue;
    Registry registry;
    Activation activation;
    GtkShell gtkShell;
    Seat seat;
    Pointer pointer;
    Keyboard keyboard;
    bool capabilitiesKnown = false;
    LatestPress press;
    // The latest press said in the log.
    std::optional<std::uint32_t> pressLogged;
    // A request for a token and its answer.
    struct TokenRequest {
        Token token;
        std::string answer;
        bool done = false;
    };
    // The dialogs marked modal, with the surface each had then.
    struct ModalMark {
        QPointer<QWindow> window;
        const wl_surface* surface;
        GtkSurface gtk;
    };
    std::vector<ModalMark> modalMarks;

    // The connection is gone: the proxies, which point into it, are left as they are.
    void abandon() {
        for (ModalMark& mark : modalMarks) {
            static_cast<void>(mark.gtk.release());
        }
        static_cast<void>(keyboard.release());
        static_cast<void>(pointer.release());
        static_cast<void>(seat.release());
        static_cast<void>(gtkShell.release());
        static_cast<void>(activation.release());
        static_cast<void>(registry.release());
        static_cast<void>(displayOnQueue.release());
        static_cast<void>(queue.release());
    }
};

namespace {

using State = WaylandActivation::State;

State& stateOf(void* data) {
    return *static_cast<State*>(data);
}

void pointerEnter(void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t,
                  wl_fixed_t) {
    stateOf(data).press.pointerEntered(surface);
}
void pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
    stateOf(data).press.pointerLeft(surface);
}
void pointerButton(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t,
                   std::uint32_t buttonState) {
    stateOf(data).press.button(serial, buttonState == WL_POINTER_BUTTON_STATE_PRESSED);
}
void pointerMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void pointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void pointerFrame(void*, wl_pointer*) {}
void pointerAxisSource(void*, wl_pointer*, std::uint32_t) {}
void pointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void pointerAxisSteps(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

const wl_pointer_listener pointerListener{
    pointerEnter, pointerLeave,      pointerMotion,   pointerButton,    pointerAxis,
    pointerFrame, pointerAxisSource, pointerAxisStop, pointerAxisSteps, pointerAxisSteps,
};

void keyboardKeymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) {
    close(fd);
}
void keyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
    stateOf(data).press.keyboardEntered(surface);
}
void keyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
    stateOf(data).press.keyboardLeft(surface);
}
void keyboardKey(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t,
                 std::uint32_t keyState) {
    stateOf(data).press.key(serial, keyState == WL_KEYBOARD_KEY_STATE_PRESSED);
}
void keyboardModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                       std::uint32_t, std::uint32_t) {}
void keyboardRepeat(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

const wl_keyboard_listener keyboardListener{
    keyboardKeymap, keyboardEnter, keyboardLeave, keyboardKey, keyboardModifiers, keyboardRepeat,
};

void seatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
    State& state = stateOf(data);
    state.capabilitiesKnown = true;
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (pointer && !state.pointer) {
        state.pointer.reset(wl_seat_get_pointer(seat));
        wl_pointer_add_listener(state.pointer.get(), &pointerListener, &state);
    } else if (!pointer && state.pointer) {
        state.pointer.reset();
        state.press.pointerGone();
    }
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (keyboard && !state.keyboard) {
        state.keyboard.reset(wl_seat_get_keyboard(seat));
        wl_keyboard_add_listener(state.keyboard.get(), &keyboardListener, &state);
    } else if (!keyboard && state.keyboard) {
        state.keyboard.reset();
        state.press.keyboardGone();
    }
}
void seatName(void*, wl_seat*, const char*) {}
const wl_seat_listener seatListener{seatCapabilities, seatName};

template <typename T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
        std::uint32_t version) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

void addGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    State& state = stateOf(data);
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0 && !state.activation) {
        state.activation.reset(
            bind<xdg_activation_v1>(registry, name, xdg_activation_v1_interface, 1));
    } else if (std::strcmp(interface, gtk_shell1_interface.name) == 0 && !state.gtkShell) {
        state.gtkShell.reset(bind<gtk_shell1>(registry, name, gtk_shell1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !state.seat) {
        // The first seat is the one Qt takes as its own.
        state.seat.reset(
            bind<wl_seat>(registry, name, wl_seat_interface, std::min(version, kSeatVersion)));
        wl_seat_add_listener(state.seat.get(), &seatListener, &state);
    }
}
void removeGlobal(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener{addGlobal, removeGlobal};

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    auto& request = *static_cast<State::TokenRequest*>(data);
    request.answer = token;
    request.done = true;
}
const xdg_activation_token_v1_listener tokenListener{tokenDone};

QPlatformNativeInterface* native() {
    return QGuiApplication::platformNativeInterface();
}

// Qt's own connection to the compositor.
wl_display* qtDisplay() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>()) {
        return wayland->display();
    }
    return nullptr;
#else
    return native() == nullptr
               ? nullptr
               : static_cast<wl_display*>(native()->nativeResourceForIntegration("wl_display"));
#endif
}

// Qt's surface of `window`; Qt has no public interface for it.
wl_surface* surfaceOf(QWindow* window) {
    if (window == nullptr || window->handle() == nullptr || native() == nullptr) {
        return nullptr;
    }
    return static_cast<wl_surface*>(native()->nativeResourceForWindow("surface", window));
}

// Whether `surface` is still the surface of a window the program shows.
bool isShownSurface(LatestPress::Surface surface) {
    if (surface == nullptr) {
        return false;
    }
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(), [surface](QWindow* window) {
        return window->isVisible() && surfaceOf(window) == surface;
    });
}

// Asks the compositor for a token vouched for by `press`; the answer comes on the queue.
std::unique_ptr<State::TokenRequest> askToken(State& state, const LatestPress::Press& press) {
    auto request = std::make_unique<State::TokenRequest>();
    request->token.reset(xdg_activation_v1_get_activation_token(state.activation.get()));
    xdg_activation_token_v1* token = request->token.get();
    xdg_activation_token_v1_add_listener(token, &tokenListener, request.get());
    xdg_activation_token_v1_set_serial(token, press.serial, state.seat.get());
    xdg_activation_token_v1_set_surface(token,
                                        static_cast<wl_surface*>(const_cast<void*>(press.surface)));
    const QByteArray appId = QGuiApplication::desktopFileName().toUtf8();
    if (!appId.isEmpty()) {
        xdg_activation_token_v1_set_app_id(token, appId.constData());
    }
    xdg_activation_token_v1_commit(token);
    wl_display_flush(state.display);
    qCDebug(lcActivation) << "asking a token for the press" << press.serial;
    return request;
}

// Says in the log which press of the user the program holds for its requests, once for each.
// A token is asked only when a window is brought back: asked at the press itself, mutter (43)
// refused some of them, and KWin keeps only its latest token, which Qt's own request at the
// click's change of focus replaces.
void logPress(State& state) {
    const auto press = state.press.usable(isShownSurface);
    if (press && state.pressLogged != press->serial) {
        state.pressLogged = press->serial;
        qCDebug(lcActivation) << "the press" << press->serial << "can vouch for an activation";
    }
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
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
                wl_display_dispatch_queue_pending(state_.display, state_.queue.get());
                logPress(state_);
                break;
            case QEvent::MouseMove:
            case QEvent::Wheel:
                wl_display_dispatch_queue_pending(state_.display, state_.queue.get());
                break;
            default:
                break;
        }
        return false;
    }

private:
    State& state_;
};

WaylandActivation::WaylandActivation(std::unique_ptr<State> state)
    : state_(std::move(state)), watch_(std::make_unique<InputWatch>(*state_)) {
    QCoreApplication::instance()->installEventFilter(watch_.get());
}

WaylandActivation::~WaylandActivation() {
    // Its objects live on Qt's connection, which closes with the application.
    Q_ASSERT_X(QCoreApplication::instance() != nullptr, "~WaylandActivation",
               "the activation must go before the application");
    if (QCoreApplication::instance() == nullptr) {
        qCCritical(lcActivation) << "activation ended after the application: its objects leak";
        state_->abandon();
    }
}

std::unique_ptr<WaylandActivation> WaylandActivation::create() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    wl_display* display = qtDisplay();
    if (display == nullptr) {
        qCDebug(lcActivation) << "no Wayland connection from Qt";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->display = display;
    state->queue.reset(wl_display_create_queue(display));
    state->displayOnQueue.reset(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(static_cast<wl_proxy*>(state->displayOnQueue.get()), state->queue.get());
    state->registry.reset(
        wl_display_get_registry(static_cast<wl_display*>(state->displayOnQueue.get())));
    wl_registry_add_listener(state->registry.get(), &registryListener, state.get());
    // The globals; then the seat's capabilities, which bind the pointer and the keyboard before
    // the user's first press, so that a click as the very first input has its serial.
    wl_display_roundtrip_queue(display, state->queue.get());
    for (int tries = 0; state->seat && !state->capabilitiesKnown && tries < kCapabilityRoundtrips;
         ++tries) {
        wl_display_roundtrip_queue(display, state->queue.get());
    }
    if (!state->activation || !state->seat) {
        qCDebug(lcActivation) << "the compositor offers no activation";
        return nullptr;
    }
    return std::unique_ptr<WaylandActivation>(new WaylandActivation(std::move(state)));
}

bool WaylandActivation::activate(QWindow* window) {
    State& state = *state_;
    wl_display_dispatch_queue_pending(state.display, state.queue.get());
    wl_surface* target = surfaceOf(window);
    if (target == nullptr) {
        qCDebug(lcActivation) << "not activating: no surface for" << window;
        return false;
    }
    const auto press = state.press.usable(isShownSurface);
    if (!press) {
        qCDebug(lcActivation) << "not activating" << window->title()
                              << ": no press of the user on a window still shown";
        return false;
    }
    const std::unique_ptr<State::TokenRequest> request = askToken(state, *press);
    // The compositor answers at once; waiting for it here keeps the request in step with the
    // flow, which checks a moment later whether the window came.
    for (int tries = 0; !request->done && tries < kTokenRoundtrips; ++tries) {
        if (wl_display_roundtrip_queue(state.display, state.queue.get()) < 0) {
            break;
        }
    }
    if (!request->done) {
        qCDebug(lcActivation) << "not activating" << window->title()
                              << ": the compositor gave no token for the press" << press->serial;
        return false;
    }
    qCDebug(lcActivation) << "activating" << window->title() << "for the press" << press->serial;
    xdg_activation_v1_activate(state.activation.get(), request->answer.c_str(), target);
    wl_display_flush(state.display);
    return true;
}

bool WaylandActivation::markModal(QWindow* dialog) {
    State& state = *state_;
    wl_surface* surface = surfaceOf(dialog);
    if (!state.gtkShell || surface == nullptr) {
        return false;
    }
    // Marks of dialogs closed since, or shown again on a new surface, go.
    std::erase_if(state.modalMarks, [](const State::ModalMark& mark) {
        return !mark.window || !mark.window->isVisible() || surfaceOf(mark.window) != mark.surface;
    });
    const auto marked =
        std::find_if(state.modalMarks.begin(), state.modalMarks.end(),
                     [&](const State::ModalMark& mark) { return mark.window == dialog; });
    if (marked != state.modalMarks.end()) {
        return true;
    }
    GtkSurface gtk(gtk_shell1_get_gtk_surface(state.gtkShell.get(), surface));
    gtk_surface1_set_modal(gtk.get());
    wl_display_flush(state.display);
    qCDebug(lcActivation) << "marked" << dialog->title() << "modal to"
                          << (dialog->transientParent() != nullptr
                                  ? dialog->transientParent()->title()
                                  : QString());
    state.modalMarks.push_back({dialog, surface, std::move(gtk)});
    return true;
}

}  // namespace platform
