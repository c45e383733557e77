// SPDX-License-Identifier: GPL-3.0-or-later
// A click on a window that is not in front. The window system makes the
// window active and hands the click over together with that news: here the
// click is delivered from within Qt's activation report, before anything
// queued behind it, as a real one arrives. The rule the session expects is
// the window's activation work first, then the click.

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "app/window_flow.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/image_surface.h"
#include "plot/window/form4.h"
#include "use_session.h"

using platform::FormId;
using platform::FormWindow;
using Kind = Action::Kind;

namespace {

struct ClickPoint {
    QWidget* control;
    QPoint at;
};

ClickPoint centreOf(QWidget* control) {
    return {control, control->rect().center()};
}

// The scroll bar's arrows, and its trough a third of the way in from each end.
ClickPoint onBar(QScrollBar* bar, ClickTarget target) {
    const int middle = bar->height() / 2;
    switch (target) {
        case ClickTarget::BarLeftArrow:
            return {bar, QPoint(3, middle)};
        case ClickTarget::BarRightArrow:
            return {bar, QPoint(bar->width() - 4, middle)};
        case ClickTarget::BarTroughLeft:
            return {bar, QPoint(bar->width() / 3, middle)};
        default:
            return {bar, QPoint(bar->width() * 2 / 3, middle)};
    }
}

ClickPoint clickPoint(const app::WindowFlow& flow, ClickTarget target) {
    switch (target) {
        case ClickTarget::IntroAvanti:
            return centreOf(flow.form1()->Command1);
        case ClickTarget::CalibrationOk:
            return centreOf(flow.form2()->Command1);
        case ClickTarget::CalibrationHint:
            return centreOf(flow.form2()->Command2);
        case ClickTarget::BarLeftArrow:
        case ClickTarget::BarRightArrow:
        case ClickTarget::BarTroughLeft:
        case ClickTarget::BarTroughRight:
            return onBar(flow.form2()->HScroll1, target);
        case ClickTarget::ParametersAvanti:
            return centreOf(flow.form3()->Command2);
        case ClickTarget::Ellipse:
            return centreOf(flow.form3()->Option1);
        case ClickTarget::Hyperbola:
            return centreOf(flow.form3()->Option2);
        case ClickTarget::Riprendi:
            return centreOf(flow.form4()->Command1);
        case ClickTarget::CancellaRiprendi:
            return centreOf(flow.form4()->Command2);
        case ClickTarget::CalibrationEsci:
            return centreOf(flow.form2()->Command3);
        case ClickTarget::ParametersEsci:
            return centreOf(flow.form3()->Command1);
        case ClickTarget::PlotEsci:
            return centreOf(flow.form4()->Command3);
    }
    return {nullptr, QPoint()};
}

}  // namespace

std::optional<Broken> UseSession::clickBehind(const Action& action, FormWindow* window) {
    const auto target = static_cast<ClickTarget>(action.number);
    const Action clicked = clickedAction(target);
    const FormId id = *idOf(window);
    Before before = snapshot();
    beginStep();
    ++clicksBehind_;
    behind_ = ClickBehind{id, front_ != id, flow_->form2() ? flow_->form2()->HScroll1->value() : 0};
    if (behind_->activatesFirst && id == FormId::Form2) {
        before.Incr = 0.51;  // the activation resets it before the click is read
    }
    const ClickPoint point = clickPoint(*flow_, target);
    const std::vector<QMetaObject::Connection> watching = watchPress(point.control, clicked);
    const bool delivered = activateAndClick(window, point.control, point.at);
    for (const QMetaObject::Connection& c : watching) {
        disconnect(c);
    }
    if (!delivered) {
        return Broken{QStringLiteral("a window the user picks comes to the front"),
                      window->windowTitle()};
    }
    settle();
    if (clicked.kind == Kind::CancellaRiprendi && mirror_) {
        mirror_->clear();  // after the plot of the window's activation
    }
    if (!behind_->pressed) {
        return Broken{QStringLiteral("a click on a window behind reaches the control under it"),
                      describe(action)};
    }
    if (!behind_->readyAtPress) {
        return Broken{
            QStringLiteral("a click on a window behind comes after the window's activation work"),
            describe(action)};
    }
    return afterAction(before, clicked);
}

// Notes whether the window's due activation work had run when the press
// reached the control, and what "AVANTI" made of the fields.
std::vector<QMetaObject::Connection> UseSession::watchPress(QWidget* control,
                                                            const Action& clicked) {
    std::vector<QMetaObject::Connection> watching;
    const auto pressed = [this] {
        if (!behind_->pressed) {
            const auto w = static_cast<std::size_t>(behind_->window);
            behind_->pressed = true;
            behind_->readyAtPress = activations_[w] == expected_[w];
        }
    };
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        watching.push_back(connect(button, &QAbstractButton::pressed, this, pressed));
        if (clicked.kind == Kind::ParametersAvanti) {
            const qsizetype messages = boxes_->seen().size();
            watching.push_back(connect(button, &QAbstractButton::clicked, this,
                                       [this, messages] { noteAvantiOutcome(messages); }));
        }
    } else if (auto* bar = qobject_cast<QAbstractSlider*>(control)) {
        watching.push_back(connect(bar, &QAbstractSlider::actionTriggered, this, pressed));
        watching.push_back(connect(bar, &QAbstractSlider::sliderPressed, this, pressed));
    }
    return watching;
}

// Asks for the window to become active and clicks the control as soon as Qt
// reports it; false when the report never comes.
bool UseSession::activateAndClick(FormWindow* window, QWidget* control, QPoint at) {
    bool delivered = false;
    QMetaObject::Connection activation;
    activation = connect(window, &FormWindow::systemActivated, this, [&] {
        disconnect(activation);
        delivered = true;
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    });
    window->activateWindow();
    while (!delivered && stepTimer_.elapsed() < stepLimitMs_) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    disconnect(activation);
    return delivered;
}
