// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "activation_tracker.h"
#include "pending_activations.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/navigator.h"
#include "window_raiser.h"

namespace platform {
class FormWindow;
}
namespace intro {
class Form1;
}
namespace calibration {
class Form2;
}
namespace parameters {
class Form3;
}
namespace plot {
class Form4;
}

namespace app {

// The program's four windows and the moves between them. Each window is
// created the first time it is shown and kept until the program ends; the
// later windows read the values of the earlier ones through this object's
// single instances.
class WindowFlow final : public QObject, public platform::Navigator {
    Q_OBJECT

public:
    WindowFlow();
    // With the window system given, for tests that take the paths of another one.
    WindowFlow(WindowSystem system, bool compositorActivates);
    ~WindowFlow() override;

    void start() { showForm(platform::FormId::Form1); }

    void showForm(platform::FormId id) override;
    void endProgram() override;

    // Null until first shown.
    intro::Form1* form1() const { return form1_.get(); }
    calibration::Form2* form2() const { return form2_.get(); }
    parameters::Form3* form3() const { return form3_.get(); }
    plot::Form4* form4() const { return form4_.get(); }

    bool hasEnded() const { return ended_; }

protected:
    // Runs a window's pending activation work before that window handles
    // its first input event.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A window's activation work is about to run, and has run.
    void formActivating(platform::FormId id);
    void formActivated(platform::FormId id);
    void programEnded();

private:
    WindowFlow(WindowSystem system, bool compositorActivates,
               std::unique_ptr<platform::WaylandActivation> activation);
    platform::FormWindow* create(platform::FormId id);
    platform::FormWindow* existing(platform::FormId id) const;
    void watch(platform::FormWindow* window, platform::FormId id);
    void activationReported(platform::FormId id);
    void runReadyActivations();
    void runAllActivations();
    void run(const std::vector<platform::FormId>& ids);
    void expectMaximizedSize(platform::FormId id, QSize shownSize);
    void checkMaximizedSize(platform::FormId id);
    std::optional<platform::FormId> formOf(const QObject* object) const;

    std::unique_ptr<intro::Form1> form1_;
    std::unique_ptr<calibration::Form2> form2_;
    std::unique_ptr<parameters::Form3> form3_;
    std::unique_ptr<plot::Form4> form4_;
    ActivationTracker tracker_;
    WindowRaiser raiser_;
    // Where the window system knows nothing of a message box's modality.
    std::optional<platform::MessageBoxRegistration> boxHooks_;
    PendingActivations pending_;
    // Wakes the flow when an activation stops waiting for its window's size.
    QTimer sizeTimeLimit_;
    // For each window shown maximized whose maximized size has not arrived:
    // the size it had when it was shown.
    std::array<std::optional<QSize>, 4> awaitedResize_;
    // The window whose activation work ran last, until it paints: the log times a bring-back
    // to the first frame.
    std::optional<platform::FormId> awaitingPaint_;
    // The window that got the last key press.
    std::optional<platform::FormId> keyPressedIn_;
    bool ended_ = false;
};

}  // namespace app
