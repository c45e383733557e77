#include "window_flow.h"

#include <QApplication>
#include <QEvent>

#include "calibration/form2.h"
#include "intro/form1.h"
#include "parameters/form3.h"
#include "plot/form4.h"

namespace app {

using platform::FormId;
using platform::FormWindow;

WindowFlow::WindowFlow() {
    QCoreApplication::instance()->installEventFilter(this);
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
    connect(window, &FormWindow::systemActivated, this, [this, id] {
        if (ended_ || !tracker_.windowActivated(id)) {
            return;
        }
        // Qt may report the activation of a window that opens maximized
        // before its final size: the work waits for the events queued with
        // the report, so that it draws for the size shown, unless an input
        // event for that window comes first (see eventFilter).
        pendingActivations_.push_back(id);
        QMetaObject::invokeMethod(
            this, [this] { runPendingActivations(); }, Qt::QueuedConnection);
    });
    connect(window, &FormWindow::closedThroughFrame, this, [this, id] {
        tracker_.windowClosed(id);
        std::erase(pendingActivations_, id);
    });
}

// In the order Qt reported them: a window that was active before another
// has its work done before the later one's.
void WindowFlow::runPendingActivations() {
    while (!pendingActivations_.empty() && !ended_) {
        const FormId id = pendingActivations_.front();
        pendingActivations_.erase(pendingActivations_.begin());
        existing(id)->Form_Activate();
        emit formActivated(id);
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
    if (ended_ || !isInput(event->type())) {
        return QObject::eventFilter(watched, event);
    }
    const std::optional<FormId> id = formOf(watched);
    if (!id) {
        return QObject::eventFilter(watched, event);
    }
    // A press on a window that is not in front is what brings it there. The
    // window manager's word may come after the press (X11 delivers the
    // button before the focus change): count the activation now, so that
    // its work comes first; the later report then names the front window.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && tracker_.front() != id && tracker_.windowActivated(*id)) {
        pendingActivations_.push_back(*id);
    }
    if (!pendingActivations_.empty()) {
        runPendingActivations();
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
    // A window closed through its frame opens again as it first did.
    if (!window->isVisible() && id != FormId::Form1) {
        window->setWindowState(Qt::WindowMaximized);
    } else if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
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
