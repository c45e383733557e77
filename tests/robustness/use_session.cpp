// SPDX-License-Identifier: GPL-3.0-or-later
#include "use_session.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/window_flow.h"
#include "calibration/form2.h"
#include "field_table.h"
#include "intro/form1.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/image_surface.h"
#include "plot/core/surface_plot.h"
#include "plot/window/form4.h"
#include "plot/window/picture_actions.h"
#include "plot/window/tactile_print.h"

using platform::FormId;
using platform::FormWindow;
using Kind = Action::Kind;

UseSession::UseSession(int stepLimitMs)
    : stepLimitMs_(stepLimitMs),
      boxes_(std::make_unique<MessageBoxWatcher>()),
      files_(std::make_unique<QTemporaryDir>()) {
    // Installed on the application, the filter sees the events of every window of every run, so
    // nothing has to be attached when a new run creates its windows.
    qApp->installEventFilter(this);
}

// The filter goes first, so the closing events of the last run no longer reach this half-destroyed
// object.
UseSession::~UseSession() {
    qApp->removeEventFilter(this);
    endRun();
}

// An empty result means that no rule broke, or that the action was not possible and was skipped;
// performed() counts only the possible ones. After a run has ended, the next action starts a new
// one.
std::optional<Broken> UseSession::perform(const Action& action) {
    if (!flow_) {
        if (auto broken = startRun()) {
            return broken;
        }
    }
    FormWindow* window = windowFor(action);
    if (window == nullptr) {
        return std::nullopt;  // not open now: nothing a student could do
    }
    if (action.kind == Kind::ClickBehind) {
        // Handled before the general path below, which would bring the window to the front on its
        // own and leave no click from behind to test.
        if (QApplication::activeWindow() == window) {
            return std::nullopt;  // in front already: there is nothing behind to click
        }
        ++performed_;
        return clickBehind(action, window);
    }
    ++performed_;
    // A click on a window behind the front one brings it to the front first;
    // a window can be closed from behind.
    if (action.kind != Kind::CloseThroughFrame && QApplication::activeWindow() != window) {
        // A checked step of its own: if the activation alone breaks a rule, that is reported
        // before the action is applied.
        if (auto broken = bringToFront(window)) {
            return broken;
        }
    }
    if (action.kind == Kind::BringToFront) {
        // The activation above was the whole action.
        return std::nullopt;
    }
    return act(action, window);
}

// Clears what was tracked for the previous run before the new flow exists, so that the first
// activation counts as a change of the front window.
std::optional<Broken> UseSession::startRun() {
    ++runs_;
    front_.reset();
    redAllowed_.fill(false);
    colour_ = 0;
    mirror_.reset();
    // Comes before the flow is created, because the activations caused by starting it already
    // belong to this step.
    beginStep();
    flow_ = std::make_unique<app::WindowFlow>();
    // Connected before start(), so that no activation reported while the program starts is missed.
    connect(flow_.get(), &app::WindowFlow::formActivated, this, &UseSession::noteActivation);
    flow_->start();
    settle();
    if (QApplication::activeWindow() != flow_->form1()) {
        return Broken{QStringLiteral("the program starts on Form1"), QString()};
    }
    return check(snapshot(), nullptr);
}

// Does nothing without a run, so the destructor can call it at any time.
void UseSession::endRun() {
    if (!flow_) {
        return;
    }
    flow_.reset();
    mirror_.reset();
    front_.reset();
    // QCoreApplication::exit() outside a running event loop leaves Qt's
    // "quit now" mark set, and every later message box would return at
    // once, unseen. The application's own loop clears the mark when it
    // returns, as it does at the end of the real program: run it one turn.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // The zero timer is already waiting, so this loop returns after it fires. The flow is gone by
    // now, and eventFilter() ignores whatever is delivered here.
    QCoreApplication::exec();
}

// The state is recorded before the window is activated, so that check() can compare both sides.
// Activation may arrive only through the event loop, hence settle() before asking which window is
// active.
std::optional<Broken> UseSession::bringToFront(FormWindow* window) {
    const Before before = snapshot();
    beginStep();
    window->activateWindow();
    settle();
    if (QApplication::activeWindow() != window) {
        return Broken{QStringLiteral("a window the user picks comes to the front"),
                      window->windowTitle()};
    }
    return check(before, nullptr);
}

std::optional<Broken> UseSession::act(const Action& action, FormWindow* window) {
    const Before before = snapshot();
    const QString written = pictureFile(action);
    // Names repeat within a session: each PNG save goes to the same file. One left by an earlier
    // action would hide that this one wrote nothing.
    if (!written.isEmpty()) {
        QFile::remove(written);
    }
    // A message added during the step counts as the explanation for a file that was not written.
    const qsizetype messages = boxes_->seen().size();
    beginStep();
    apply(action, window);
    settle();
    // A save or a print to a file of a plot leaves its file, or says why not.
    if (!written.isEmpty() && flow_ && flow_->form4() && !flow_->form4()->record().empty() &&
        boxes_->seen().size() == messages && QFileInfo(written).size() == 0) {
        // QFileInfo gives size 0 for a missing file as well as for an empty one, so both end up
        // here. A plot window with an empty record is exempt.
        return Broken{QStringLiteral("a save or a print to a file the user accepts writes it"),
                      written};
    }
    return afterAction(before, action);
}

// Gives the file the action should leave, or an empty string when none is expected: SavePicture
// with 2 gives grafico.svg, with 0 nothing. The PDF names must agree with those usePicture() sets
// on the printers.
QString UseSession::pictureFile(const Action& action) const {
    const QString file = files_->filePath(QStringLiteral("grafico"));
    if (action.number == 0) {
        return QString();
    }
    switch (action.kind) {
        case Kind::SavePicture:
            return file + (action.number == 2 ? QStringLiteral(".svg") : QStringLiteral(".png"));
        case Kind::PrintPicture:
            return file + QStringLiteral(".pdf");
        case Kind::PrintRelief:
            return file + QStringLiteral("-rilievo.pdf");
        default:
            return QString();
    }
}

// ESCI is judged apart from the other actions, by whether the flow has ended and its four windows
// are closed.
std::optional<Broken> UseSession::afterAction(const Before& before, const Action& action) {
    if (action.kind == Kind::Esci) {
        // Read before endRun(), which destroys the flow.
        const bool ended = flow_->hasEnded() && !anyWindowOpen();
        endRun();
        if (!ended) {
            return Broken{QStringLiteral("ESCI ends the program and closes every window"),
                          QString()};
        }
        return std::nullopt;
    }
    auto broken = check(before, &action);
    if (!broken && !anyWindowOpen()) {
        endRun();  // the last window closed: the program ends
    }
    return broken;
}

// The window must be the one windowFor() gives for this action. The casts to the other forms are
// then null, and each case uses only the pointer that fits its kind.
void UseSession::apply(const Action& action, FormWindow* window) {
    auto* form2 = qobject_cast<calibration::Form2*>(window);
    auto* form3 = qobject_cast<parameters::Form3*>(window);
    auto* form4 = qobject_cast<plot::Form4*>(window);
    switch (action.kind) {
        case Kind::IntroAvanti:
            qobject_cast<intro::Form1*>(window)->Command1->click();
            break;
        case Kind::ScrollTo:
            form2->HScroll1->setValue(action.number);
            break;
        case Kind::ScrollStep:
            form2->HScroll1->triggerAction(
                static_cast<QAbstractSlider::SliderAction>(action.number));
            break;
        case Kind::CalibrationOk:
            form2->Command1->click();
            break;
        case Kind::CalibrationHint:
            form2->Command2->click();
            break;
        case Kind::TypeText:
            // Replaces the whole text in one go, without key events; KeyIn below takes the way
            // through the keyboard.
            fieldBox(*form3, action.number)->setText(action.text);
            break;
        case Kind::KeyIn: {
            QLineEdit* box = fieldBox(*form3, action.number);
            box->setFocus();
            // Moves the cursor to the end and drops any selection, so the keys append to the text
            // and do not replace it.
            box->end(false);
            QTest::keyClicks(box, action.text);
            break;
        }
        case Kind::ChooseEllipse:
            form3->Option1->click();
            break;
        case Kind::ChooseHyperbola:
            form3->Option2->click();
            break;
        case Kind::ParametersAvanti: {
            // Counted before the click, because noteAvantiOutcome() recognises a refusal by a
            // message added since.
            const qsizetype messages = boxes_->seen().size();
            form3->Command2->click();
            noteAvantiOutcome(messages);
            break;
        }
        case Kind::Riprendi:
            form4->Command1->click();
            break;
        case Kind::CancellaRiprendi:
            // syncMirror() keeps one mirror from plot to plot, so it has to be emptied here
            // explicitly. It is null until Form4 has first been activated in this run.
            if (mirror_) {
                mirror_->clear();
            }
            form4->Command2->click();
            break;
        case Kind::BringToFront:
        case Kind::ClickBehind:
            // perform() deals with both kinds itself and does not pass them on to act().
            break;
        case Kind::CloseThroughFrame:
            window->close();
            break;
        case Kind::Esci:
            // Exactly one of the three casts succeeds, and the ESCI button is not the same member
            // in every form: Command1 on Form3, Command3 on the other two.
            if (form2) {
                form2->Command3->click();
            } else if (form3) {
                form3->Command1->click();
            } else {
                form4->Command3->click();
            }
            break;
        case Kind::PictureMenu:
        case Kind::CopyPicture:
        case Kind::SavePicture:
        case Kind::PrintPicture:
        case Kind::PrintRelief:
            usePicture(action, window);
            break;
    }
}

void UseSession::usePicture(const Action& action, FormWindow* window) {
    auto* form4 = qobject_cast<plot::Form4*>(window);
    plot::PictureActions& picture = form4->pictureActions();
    const QString file = files_->filePath(QStringLiteral("grafico"));
    // The dialog the keys open is answered as the user would: cancelled, or
    // a name in the session's own folder.
    const bool accept = action.number != 0;
    const QString name = pictureFile(action);
    QTimer answer;
    // The timer repeats, because the dialog may not be up at the first tick. It has to run before
    // the key is sent: a modal dialog keeps keyClick() from returning until something answers it.
    answer.setInterval(5);
    int answered = 0;
    // The lambda refers to a local counter, which is valid because the timer is local too and the
    // connection ends with it.
    connect(&answer, &QTimer::timeout, [&answered, accept, name] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A message box is a QDialog as well and would otherwise be accepted or rejected here.
        if (dialog == nullptr || dialog->inherits("QMessageBox")) {
            return;  // the message box watcher answers boxes
        }
        // Accepted once; a dialog still open after that (it did not take
        // the name) is cancelled.
        if (accept && answered++ == 0) {
            // Only a file dialog is given the name; the print cases below set theirs on the
            // printer beforehand.
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                files->selectFile(name);
            }
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    switch (action.kind) {
        case Kind::PictureMenu: {
            QTest::keyClick(form4, Qt::Key_Menu);
            // Lets the menu appear before it is looked for; Escape is sent only if it did.
            QCoreApplication::processEvents();
            if (QMenu* menu = picture.menu(); menu->isVisible()) {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
            break;
        }
        case Kind::CopyPicture:
            QTest::keyClick(form4, Qt::Key_C, Qt::ControlModifier);
            break;
        case Kind::SavePicture:
            answer.start();
            QTest::keyClick(form4, Qt::Key_S, Qt::ControlModifier);
            break;
        case Kind::PrintPicture:
            // With an output file name set, QPrinter prints to that file and not to a device. The
            // name is built from the folder here because pictureFile() gives none for a cancelled
            // dialog.
            picture.printer().setOutputFileName(file + QStringLiteral(".pdf"));
            answer.start();
            QTest::keyClick(form4, Qt::Key_P, Qt::ControlModifier);
            break;
        case Kind::PrintRelief:
            // The relief print is a child object of Form4 with a printer of its own, so its file
            // name is set separately.
            form4->findChild<plot::TactilePrint*>()->printer().setOutputFileName(
                file + QStringLiteral("-rilievo.pdf"));
            answer.start();
            QTest::keyClick(form4, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        default:
            break;
    }
}

// "AVANTI" has just returned: without a message it was accepted, and the
// colour number is clamped before the plot window shows.
void UseSession::noteAvantiOutcome(qsizetype messagesBefore) {
    if (boxes_->seen().size() == messagesBefore) {
        // Brings any number outside 0 to 6 back to 0. notePlotActivation() adds one after each
        // plot, so after colour 6 it stands at 7, and the next accepted "AVANTI" starts again from
        // 0.
        colour_ = colour_ < 0 || colour_ > 6 ? std::int16_t{0} : colour_;
    }
}

FormWindow* UseSession::windowFor(const Action& action) const {
    if (action.kind == Kind::ClickBehind) {
        // Recurses only once, since clickedAction() never returns ClickBehind. Target 7,
        // ParametersAvanti, leads to Form3.
        return windowFor(clickedAction(static_cast<ClickTarget>(action.number)));
    }
    FormWindow* window = nullptr;
    switch (action.kind) {
        case Kind::IntroAvanti:
            window = flow_->form1();
            break;
        case Kind::ScrollTo:
        case Kind::ScrollStep:
        case Kind::CalibrationOk:
        case Kind::CalibrationHint:
            window = flow_->form2();
            break;
        case Kind::TypeText:
        case Kind::KeyIn:
        case Kind::ChooseEllipse:
        case Kind::ChooseHyperbola:
        case Kind::ParametersAvanti:
            window = flow_->form3();
            break;
        case Kind::Riprendi:
        case Kind::CancellaRiprendi:
        case Kind::PictureMenu:
        case Kind::CopyPicture:
        case Kind::SavePicture:
        case Kind::PrintPicture:
        case Kind::PrintRelief:
            window = flow_->form4();
            break;
        case Kind::ClickBehind:
            break;
        case Kind::BringToFront:
        case Kind::CloseThroughFrame:
        case Kind::Esci: {
            const std::array<FormWindow*, 4> all{flow_->form1(), flow_->form2(), flow_->form3(),
                                                 flow_->form4()};
            // The number is used as an index without a check and must be 0 to 3.
            window = all[static_cast<std::size_t>(action.number)];
            break;
        }
    }
    // A window that does not exist and one that is hidden give the same null, which perform()
    // takes as an action the student cannot do.
    return window != nullptr && window->isVisible() ? window : nullptr;
}

std::optional<FormId> UseSession::idOf(const QObject* object) const {
    // The null test matters: a form that does not exist yet may be null as well, and a null object
    // would be taken for it.
    if (!flow_ || object == nullptr) {
        return std::nullopt;
    }
    if (object == flow_->form1()) {
        return FormId::Form1;
    }
    if (object == flow_->form2()) {
        return FormId::Form2;
    }
    if (object == flow_->form3()) {
        return FormId::Form3;
    }
    if (object == flow_->form4()) {
        return FormId::Form4;
    }
    // Dialogs, menus and the controls inside a form end up here, so only the four forms themselves
    // are tracked.
    return std::nullopt;
}

bool UseSession::anyWindowOpen() const {
    const std::array<const QWidget*, 4> all{flow_->form1(), flow_->form2(), flow_->form3(),
                                            flow_->form4()};
    return std::any_of(all.begin(), all.end(),
                       [](const QWidget* w) { return w && w->isVisible(); });
}

// What belongs to a window that does not exist keeps its default value.
UseSession::Before UseSession::snapshot() const {
    Before before;
    if (const calibration::Form2* form2 = flow_->form2()) {
        before.Incr = form2->Incr();
    }
    if (parameters::Form3* form3 = flow_->form3()) {
        for (int i = 0; i < kFieldCount; ++i) {
            // Cell and text are looked up with the same field number, so both arrays describe the
            // same field at each index.
            before.cells[static_cast<std::size_t>(i)] = fieldCell(*form3, i);
            before.texts[static_cast<std::size_t>(i)] = fieldBox(*form3, i)->text();
        }
        before.figureChosen = form3->Option1->isChecked() || form3->Option2->isChecked();
    }
    return before;
}

// Has to run before anything in the step can cause an event: the two counters compared by settle()
// cover a single step only.
void UseSession::beginStep() {
    expected_.fill(0);
    activations_.fill(0);
    behind_.reset();
    stepTimer_.start();
}

// Window-system events (showing, activation) come in through the event
// loop, and a window's activation work runs a little after its activation
// is reported: wait for the work of every window that came to the front.
void UseSession::settle() {
    // At least three rounds, then more while an expected activation is still missing. The limit of
    // 100 lets the step end even if that activation never comes.
    for (int round = 0; round < 3 || (expected_ != activations_ && round < 100); ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// Only observes: the event goes on to its receiver as usual.
bool UseSession::eventFilter(QObject* watched, QEvent* event) {
    if (flow_ && !flow_->hasEnded()) {
        if (event->type() == QEvent::WindowActivate) {
            // Another of the four windows in front: its activation work must run.
            if (const auto id = idOf(watched); id && front_ != id) {
                // An empty front_ also counts as different. Returning from a dialog to the same
                // form does not, because a dialog has no id and leaves front_ as it was.
                front_ = id;
                ++expected_[static_cast<std::size_t>(*id)];
            }
        } else if (event->type() == QEvent::Close) {
            // Shown again later, a closed window activates even if nothing else came first.
            if (const auto id = idOf(watched); id && front_ == id) {
                front_.reset();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// The window's activation work has just run.
void UseSession::noteActivation(FormId id) {
    // The counterpart of expected_, which eventFilter() raises; settle() waits until the two
    // agree.
    ++activations_[static_cast<std::size_t>(id)];
    if (id == FormId::Form3) {
        redAllowed_.fill(false);
    } else if (id == FormId::Form4) {
        notePlotActivation();
    }
}

// The plot the window has just drawn, drawn here again from the same cells.
void UseSession::notePlotActivation() {
    parameters::Form3& form3 = *flow_->form3();
    // Done before the cells are looked at, so the mirror exists and has the window's size even
    // when an entry was rejected and nothing is drawn.
    syncMirror();
    for (int i = 0; i < kFieldCount; ++i) {
        if (!fieldCell(form3, i).holdsValue()) {
            return;  // a rejected entry: nothing to draw
        }
    }
    // value() is read only now that all five cells are known to hold one.
    const plot::PlotCells cells{form3.PQ.value(), form3.PM.value(), form3.PP.value(),
                                form3.AA.value(), form3.AB.value()};
    const int codip = form3.Option1->isChecked() ? 1 : 2;
    // A copy goes to activate(), so colour_ changes only through the line after the call.
    std::int16_t colour = colour_;
    plot::SurfacePlot plot;
    plot.activate(cells, flow_->form2()->Incr(), codip, colour, *mirror_);
    colour_ = static_cast<std::int16_t>(colour_ + 1);
    ++plots_;
}

void UseSession::syncMirror() {
    const plot::Form4& form4 = *flow_->form4();
    if (!mirror_) {
        // The mirror starts from the window's own background colour, so that both drawings begin
        // on the same ground.
        const QColor bg = form4.palette().color(QPalette::Window);
        mirror_ = std::make_unique<platform::ImageSurface>(platform::Rgb{
            static_cast<std::uint8_t>(bg.red()), static_cast<std::uint8_t>(bg.green()),
            static_cast<std::uint8_t>(bg.blue())});
    }
    // Repeated for each plot, because the window's area or pixel ratio may have changed since the
    // mirror was made.
    mirror_->setClientArea(form4.drawing().clientArea(), form4.drawing().devicePixelRatio());
}
