// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_flow.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLoggingCategory>

#include "calibration/form2.h"
#include "intro/form1.h"
#include "parameters/form3.h"
#include "platform/widgets/message_box.h"
#include "plot/window/form4.h"

namespace app {

using platform::FormId;
using platform::FormWindow;

// Debug lines are off unless QT_LOGGING_RULES turns them on ("paraboloide.flow*=true").
Q_LOGGING_CATEGORY(lcFlow, "paraboloide.flow", QtInfoMsg)
// The user's presses, to time how soon a window they bring back has its work done.
Q_LOGGING_CATEGORY(lcInput, "paraboloide.flow.input", QtInfoMsg)

namespace {
std::size_t indexOf(FormId id) {
    return static_cast<std::size_t>(id);
}
}  // namespace

WindowFlow::WindowFlow() : WindowFlow(platform::currentWindowSystem(), false) {}

WindowFlow::WindowFlow(WindowSystem system, bool compositorActivates)
    : WindowFlow(
          system, compositorActivates,
          system == WindowSystem::Wayland ? platform::WaylandActivation::create() : nullptr) {}

WindowFlow::WindowFlow(WindowSystem system, bool compositorActivates,
                       std::unique_ptr<platform::WaylandActivation> activation)
    : raiser_(system, compositorActivates, std::move(activation)) {
    qCDebug(lcFlow) << "window system" << QGuiApplication::platformName();
    QCoreApplication::instance()->installEventFilter(this);
    connect(&raiser_, &WindowRaiser::activationStands, this, [this](QWidget* window) {
        const auto id = formOf(window);
        if (!ended_ && id && tracker_.windowActivated(*id)) {
            activationReported(*id);
        }
    });
    if (system == WindowSystem::Wayland) {
        boxHooks_.emplace(platform::MessageBoxHooks{
            [this](QWidget* box) { raiser_.boxFocused(box); },
            [this](QWidget* box) { raiser_.bringBoxBack(box); },
        });
    }
    sizeTimeLimit_.setSingleShot(true);
    connect(&sizeTimeLimit_, &QTimer::timeout, this, &WindowFlow::runReadyActivations);
}

// The plot window refers to the calibration and parameter windows: it goes first.
WindowFlow::~WindowFlow() {
    form4_.reset();
    form3_.reset();
    form2_.reset();
    form1_.reset();
}

FormWindow* WindowFlow::existing(FormId id) const {
    switch (id) {
        case FormId::Form1:
            return form1_.get();
        case FormId::Form2:
            return form2_.get();
        case FormId::Form3:
            return form3_.get();
        case FormId::Form4:
            return form4_.get();
    }
    return nullptr;
}

FormWindow* WindowFlow::create(FormId id) {
    FormWindow* window = nullptr;
    switch (id) {
        case FormId::Form1:
            form1_ = std::make_unique<intro::Form1>(*this);
            window = form1_.get();
            break;
        case FormId::Form2:
            form2_ = std::make_unique<calibration::Form2>(*this);
            window = form2_.get();
            break;
        case FormId::Form3:
            form3_ = std::make_unique<parameters::Form3>(*this);
            window = form3_.get();
            break;
        case FormId::Form4:
            // Shown only from the parameter window, which is shown only from
            // the calibration window: both exist by now.
            form4_ = std::make_unique<plot::Form4>(*this, *form2_, *form3_);
            window = form4_.get();
            break;
    }
    watch(window, id);
    return window;
}

void WindowFlow::watch(FormWindow* window, FormId id) {
    connect(window, &FormWindow::systemActivated, this, [this, id, window] {
        if (ended_ || raiser_.holdsActivation(window) || !tracker_.windowActivated(id)) {
            return;
        }
        activationReported(id);
    });
    connect(window, &FormWindow::closedThroughFrame, this, [this, id] {
        tracker_.windowClosed(id);
        pending_.remove(id);
        awaitedResize_[indexOf(id)].reset();
    });
}

// Qt may report the activation of a window before the events queued with
// the report, among them its new size: the work waits for those events, and
// for a window that opens maximized for its maximized size, so that it
// draws for the size shown, unless an input event for that window comes
// first (see eventFilter).
void WindowFlow::activationReported(FormId id) {
    pending_.add(id, awaitedResize_[indexOf(id)].has_value(), PendingActivations::Clock::now());
    QMetaObject::invokeMethod(
        this, [this] { runReadyActivations(); }, Qt::QueuedConnection);
}

void WindowFlow::runReadyActivations() {
    run(pending_.takeReady(PendingActivations::Clock::now()));
    if (const auto deadline = pending_.nextDeadline()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            *deadline - PendingActivations::Clock::now());
        sizeTimeLimit_.start(std::max(left, std::chrono::milliseconds(0)));
    } else {
        sizeTimeLimit_.stop();
    }
}

void WindowFlow::runAllActivations() {
    sizeTimeLimit_.stop();
    run(pending_.takeAll());
}

// In the order Qt reported them: a window that was active before another
// has its work done before the later one's.
void WindowFlow::run(const std::vector<FormId>& ids) {
    for (const FormId id : ids) {
        if (ended_) {
            return;
        }
        qCDebug(lcFlow) << "activation work of" << existing(id)->windowTitle() << "at"
                        << existing(id)->size();
        emit formActivating(id);
        existing(id)->Form_Activate();
        awaitingPaint_ = id;
        emit formActivated(id);
    }
}

void WindowFlow::expectMaximizedSize(FormId id, QSize shownSize) {
    awaitedResize_[indexOf(id)] = shownSize;
}

void WindowFlow::checkMaximizedSize(FormId id) {
    const std::optional<QSize>& before = awaitedResize_[indexOf(id)];
    if (before && existing(id)->size() != *before) {
        qCDebug(lcFlow) << "size of" << existing(id)->windowTitle()
                        << "arrived:" << existing(id)->size();
        awaitedResize_[indexOf(id)].reset();
        pending_.sizeArrived(id);
        QMetaObject::invokeMethod(
            this, [this] { runReadyActivations(); }, Qt::QueuedConnection);
    }
}

std::optional<FormId> WindowFlow::formOf(const QObject* object) const {
    if (!object->isWidgetType()) {
        return std::nullopt;
    }
    const QWidget* window = static_cast<const QWidget*>(object)->window();
    for (FormId id : {FormId::Form1, FormId::Form2, FormId::Form3, FormId::Form4}) {
        if (existing(id) == window) {
            return id;
        }
    }
    return std::nullopt;
}

namespace {
// What the user does to a window, as opposed to what the window system
// tells it; a click that activates a window must find its activation done.
bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool WindowFlow::eventFilter(QObject* watched, QEvent* event) {
    if (ended_) {
        return QObject::eventFilter(watched, event);
    }
    if (awaitingPaint_ && event->type() == QEvent::Paint && watched == existing(*awaitingPaint_)) {
        qCDebug(lcFlow) << "first paint of" << existing(*awaitingPaint_)->windowTitle()
                        << "after its activation work";
        awaitingPaint_.reset();
    }
    const auto form = isInput(event->type()) ? formOf(watched) : std::nullopt;
    if (form && event->type() == QEvent::KeyPress) {
        keyPressedIn_ = form;
    }
    const bool userPress =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
        (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat());
    if (form && userPress) {
        qCDebug(lcInput) << (event->type() == QEvent::KeyPress ? "key" : "button") << "pressed in"
                         << existing(*form)->windowTitle();
        raiser_.userInput(existing(*form));
    }
    // A press on a window that is not in front is what brings it there. The
    // window manager's word may come after the press: count the activation
    // now, so that its work comes first; the later report then names the
    // window already in front.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (form && press && tracker_.front() != form && tracker_.windowActivated(*form)) {
        pending_.add(*form, false, PendingActivations::Clock::now());
    }
    // The release of the key that showed a window reaches that window once
    // it has the keyboard; without its press it acts on nothing there.
    const bool strayRelease = event->type() == QEvent::KeyRelease && keyPressedIn_ != form;
    if (!pending_.empty() && form && !strayRelease) {
        runAllActivations();
    } else if (event->type() == QEvent::Resize && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->isWindow()) {
        if (const auto id = formOf(watched)) {
            checkMaximizedSize(*id);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowFlow::showForm(FormId id) {
    if (ended_) {
        return;
    }
    FormWindow* window = existing(id);
    if (window == nullptr) {
        window = create(id);
    }
    const bool shownBefore = window->isVisible();
    // A window closed through its frame opens again as it first did.
    if (!shownBefore && id != FormId::Form1) {
        if (!window->isMaximized()) {
            expectMaximizedSize(id, window->size());
        }
        window->setWindowState(Qt::WindowMaximized);
    } else if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    if (shownBefore) {
        raiser_.bringToFront(window);
    } else {
        window->raise();
        window->activateWindow();
        checkMaximizedSize(id);
    }
}

void WindowFlow::endProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
    for (FormId id : {FormId::Form4, FormId::Form3, FormId::Form2, FormId::Form1}) {
        if (FormWindow* window = existing(id)) {
            window->hide();
        }
    }
    emit programEnded();
    QCoreApplication::exit(0);
}

}  // namespace app
