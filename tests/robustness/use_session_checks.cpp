// SPDX-License-Identifier: GPL-3.0-or-later
// The rules UseSession checks after every step.

#include <QApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>

#include "app/window_flow.h"
#include "calibration/form2.h"
#include "field_table.h"
#include "intro/form1.h"
#include "message_box_watcher.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/image_surface.h"
#include "platform/widgets/number_text.h"
#include "plot/window/form4.h"
#include "use_session.h"

using platform::FormId;
using Kind = Action::Kind;

namespace {

// Box texts are compared with these whole, so the leading blank is part of the match.
const QString kNoFigure = QStringLiteral(" Manca la Scelta della Figura");
const QString kNoCalibration = QStringLiteral("Impostare la risoluzione SCHERMO");
// The picture's ways out on a window with no plot.
const QStringList kNothingToUse{
    QStringLiteral("Non c'è nessun grafico da salvare: la finestra del grafico è vuota."),
    QStringLiteral("Non c'è nessun grafico da stampare: la finestra del grafico è vuota."),
    QStringLiteral("Non c'è nessun grafico da stampare in rilievo: la finestra del grafico è "
                   "vuota.")};

Broken broken(const char* rule, const QString& detail = QString()) {
    return Broken{QString::fromUtf8(rule), detail};
}

// Turns the messages of a step into the index of the field they reject, the lowest one if several
// match, or -1 when none does. checkMessages also uses it to recognise a single text as one of the
// field messages.
int rejectedField(const QStringList& messages) {
    for (int i = 0; i < kFieldCount; ++i) {
        if (messages.contains(fieldMessage(i))) {
            return i;
        }
    }
    return -1;
}

// Tells whether a step left a cell as it was. Two numbers must agree in sign bit too, because ==
// alone takes 0.0 and -0.0 for equal.
bool sameCell(const parameters::ParameterCell& a, const parameters::ParameterCell& b) {
    if (a.holdsValue() && b.holdsValue()) {
        return a.value() == b.value() && std::signbit(a.value()) == std::signbit(b.value());
    }
    // Without two numbers to compare, the state decides: a cell that holds nothing differs from
    // one that holds an empty text.
    return a.holdsNothing() == b.holdsNothing() && a.holdsEmptyText() == b.holdsEmptyText();
}

// The cell holds what its text read as, the moment "AVANTI" was pressed.
bool readFrom(const parameters::ParameterCell& cell, const QString& text) {
    // A text that is no number makes this false whatever the cell holds. The comparison is exact
    // because the cell's number must come from the same reading of the same text.
    const auto number = platform::readNumber(text);
    return number && cell.holdsValue() && cell.value() == *number;
}

// Counts the pixels that differ, 0 for equal pictures. Pictures of different sizes give -1, so a
// caller has to test for != 0, not > 0, to catch them too.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading a line as QRgb holds only for formats of 32 bits per pixel, so both images must
        // have one. constScanLine avoids the deep copy that a non-const access to shared image
        // data can make.
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            n += ra[x] != rb[x] ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

// Runs after each step and returns the first rule found broken. A null action means no action is
// being judged, only the state of the windows, so the rules tied to one action are skipped.
std::optional<Broken> UseSession::check(const Before& before, const Action* action) {
    if (stepTimer_.elapsed() > stepLimitMs_) {
        return broken("every action finishes in bounded time",
                      QStringLiteral("%1 ms").arg(stepTimer_.elapsed()));
    }
    QStringList messages;
    // messagesSeen_ stays where the last check left it, so each message is charged to one step
    // only: with 3 boxes seen and messagesSeen_ at 2, just the third is collected.
    for (; messagesSeen_ < boxes_->seen().size(); ++messagesSeen_) {
        messages << boxes_->seen()[messagesSeen_].text;
    }
    const int rejected = rejectedField(messages);
    // Must come before checkFields, which would otherwise report the red of the field rejected in
    // this very step.
    if (rejected >= 0) {
        redAllowed_[static_cast<std::size_t>(rejected)] = true;
    }
    // The mirror has to have the window's size before checkColourAndPlot compares the two, since a
    // difference in size counts as a difference in the picture.
    if (flow_->form4() != nullptr) {
        syncMirror();  // the window may have grown
    }
    // The list is built in full before the loop looks at it: all five checks run, in this order,
    // even when the first fails. None may therefore rely on an earlier one having passed, and each
    // copes with its window being closed.
    for (auto result :
         {checkWindows(), checkMessages(messages), checkCalibration(before, action, messages),
          checkFields(rejected), checkColourAndPlot()}) {
        if (result) {
            return result;
        }
    }
    // Comes last and only for this action, because checkAvanti needs Form3 to be open and before
    // to hold the cells and texts from before the press.
    if (action != nullptr && action->kind == Kind::ParametersAvanti) {
        return checkAvanti(before, messages);
    }
    return std::nullopt;
}

std::optional<Broken> UseSession::checkWindows() const {
    std::array<int, 4> count{};
    // Qt lists hidden top-level windows too, so a form left over from an earlier run is found even
    // when it is not on the screen.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const bool mine = w == flow_->form1() || w == flow_->form2() || w == flow_->form3() ||
                          w == flow_->form4();
        const bool form = qobject_cast<platform::FormWindow*>(w) != nullptr;
        if (form && !mine) {
            return broken("every window belongs to the running program", w->windowTitle());
        }
        if (const auto id = idOf(w)) {
            ++count[static_cast<std::size_t>(*id)];
        }
    }
    for (std::size_t i = 0; i < count.size(); ++i) {
        if (count[i] > 1) {
            return broken("at most one window of each kind", QStringLiteral("Form%1").arg(i + 1));
        }
    }
    if (QApplication::activeModalWidget() != nullptr) {
        return broken("no message box is left open");
    }
    // Both arrays count the current step by window, and equality catches work that ran too often
    // as well as work that never ran: {0, 0, 1, 0} expected against {0, 0, 2, 0} run is broken.
    if (expected_ != activations_) {
        return broken("a window coming to the front runs its activation work once",
                      QStringLiteral("Form1..Form4 came to the front %1, %2, %3, %4 times; "
                                     "their activation work ran %5, %6, %7, %8 times")
                          .arg(expected_[0])
                          .arg(expected_[1])
                          .arg(expected_[2])
                          .arg(expected_[3])
                          .arg(activations_[0])
                          .arg(activations_[1])
                          .arg(activations_[2])
                          .arg(activations_[3]));
    }
    return std::nullopt;
}

std::optional<Broken> UseSession::checkMessages(const QStringList& messages) const {
    if (messages.size() > 1) {
        return broken("one message per action", messages.join(QStringLiteral(" | ")));
    }
    const auto& seen = boxes_->seen();
    // check has just collected the new messages, so they are the last entries of seen: with 7 seen
    // and 1 new, the loop looks at index 6 alone. This reaches the title, icon and buttons, which
    // the plain texts lack.
    for (qsizetype i = seen.size() - messages.size(); i < seen.size(); ++i) {
        const MessageBoxWatcher::Seen& box = seen[i];
        const bool known = box.text == kNoFigure || box.text == kNoCalibration ||
                           kNothingToUse.contains(box.text) || rejectedField({box.text}) >= 0;
        if (!known || box.title != QStringLiteral("Paraboloide") || box.hasIcon ||
            box.buttons.size() != 1) {
            return broken("messages are the program's own, titled, with one OK button", box.text);
        }
    }
    return std::nullopt;
}

std::optional<Broken> UseSession::checkCalibration(const Before& before, const Action* action,
                                                   const QStringList& messages) const {
    const calibration::Form2* form2 = flow_->form2();
    if (form2 == nullptr) {
        return std::nullopt;
    }
    const double incr = form2->Incr();
    const QString detail =
        QStringLiteral("Incr %1, bar %2").arg(incr).arg(form2->HScroll1->value());
    // Written as a negated range so that a NaN fails as well. The small allowance at the top is
    // for rounding in bar * 0.02 + 0.51, which reaches 1.11 at bar 30.
    if (!(incr >= 0.51 && incr <= 1.11 + 1e-12)) {
        return broken("Incr between 0.51 and 1.11", detail);
    }
    // The exact comparison works only while this repeats the program's own arithmetic; bar 10
    // gives 0.71. 0.51 passes at any bar position, because an activation resets Incr whatever the
    // bar shows.
    if (incr != 0.51 && incr != form2->HScroll1->value() * 0.02 + 0.51) {
        return broken("Incr is 0.51 or follows the scroll bar", detail);
    }
    // This case must be taken before the general activation rule below, which would demand 0.51
    // although the click has moved Incr on since the reset.
    if (behind_ && behind_->window == FormId::Form2 && action != nullptr &&
        action->kind == Kind::ScrollStep) {
        // The activation's reset first, then the bar's step, which stays.
        const int bar = form2->HScroll1->value();
        // If the bar moved, Incr follows it: from 5 to 6 gives 0.63. If it did not, as at the end
        // of its range, Incr keeps before.Incr, which clickBehind has already set to 0.51 when an
        // activation was due.
        const double wanted = bar != behind_->barBefore ? bar * 0.02 + 0.51 : before.Incr;
        if (incr != wanted) {
            return broken("a click on the bar of a window behind acts after its activation",
                          detail);
        }
    } else if (activations_[static_cast<std::size_t>(FormId::Form2)] > 0 && incr != 0.51) {
        return broken("an activation of Form2 sets Incr to 0.51", detail);
    }
    if (form2->Text1->text() != platform::numberToText(incr)) {
        return broken("Text1 shows Incr", form2->Text1->text());
    }
    if (action != nullptr && action->kind == Kind::CalibrationOk) {
        const bool refused = messages == QStringList{kNoCalibration};
        const bool accepted = messages.isEmpty() && front_ == FormId::Form3;
        // Judged by Incr as it was before the press. Bar 0 gives 0.51 and must be refused with
        // exactly the one message; bar 1 gives 0.53 and must bring Form3 to the front without any.
        if (before.Incr > 0.52 ? !accepted : !refused) {
            return broken("OK - continua goes on exactly when Incr > 0.52",
                          QStringLiteral("Incr was %1").arg(before.Incr));
        }
    }
    return std::nullopt;
}

std::optional<Broken> UseSession::checkFields(int rejected) {
    const parameters::Form3* form3 = flow_->form3();
    if (form3 == nullptr) {
        return std::nullopt;
    }
    for (int i = 0; i < kFieldCount; ++i) {
        const QLineEdit* box = fieldBox(*form3, i);
        const platform::Rgb colour = platform::background(box);
        const QString name = box->accessibleName();
        if (colour != platform::kWhite && colour != platform::kPureRed) {
            return broken("a field is white or red", name);
        }
        // The permission works one way: a field that may be red can just as well be white.
        if (colour == platform::kPureRed && !redAllowed_[static_cast<std::size_t>(i)]) {
            return broken("a field is red only after a rejected reading, until Form3 activates",
                          name);
        }
        // rejected is -1 when no field was refused, and then no index matches.
        if (i == rejected && (colour != platform::kPureRed || !box->text().isEmpty())) {
            return broken("a rejected field is emptied and painted red", name);
        }
    }
    // Codip must be 1 for Option1, 2 for Option2, and an empty text, not merely an unset cell,
    // while neither is chosen.
    const bool ellipse = form3->Option1->isChecked(), hyperbola = form3->Option2->isChecked();
    if (ellipse     ? !(form3->Codip == 1)
        : hyperbola ? !(form3->Codip == 2)
                    : !form3->Codip.holdsEmptyText()) {
        return broken("the figure choice follows the option buttons");
    }
    return std::nullopt;
}

// "AVANTI" reads the fields in order and stops at the first bad one: the
// cells before it hold their texts' numbers, the later ones are untouched,
// and the plot window is not shown.
std::optional<Broken> UseSession::checkAvanti(const Before& before,
                                              const QStringList& messages) const {
    const parameters::Form3& form3 = *flow_->form3();
    const int plotActivations = activations_[static_cast<std::size_t>(FormId::Form4)];
    // With no figure chosen the press must leave three traces: unchanged cells, the one message,
    // and no activation of Form4.
    if (!before.figureChosen) {
        for (int i = 0; i < kFieldCount; ++i) {
            if (!sameCell(fieldCell(form3, i), before.cells[static_cast<std::size_t>(i)])) {
                return broken("without a figure choice AVANTI reads no field");
            }
        }
        return messages == QStringList{kNoFigure} && plotActivations == 0
                   ? std::nullopt
                   : std::optional(broken("without a figure choice AVANTI says so"));
    }
    const int rejected = rejectedField(messages);
    // Splits the fields at the rejected one. With rejected at 2, cells 0 and 1 must hold their
    // numbers, cell 2 an empty text, and those from 3 on what they held before. With none rejected
    // every cell must have been read.
    const int readUpTo = rejected >= 0 ? rejected : kFieldCount;
    for (int i = 0; i < kFieldCount; ++i) {
        const auto& cell = fieldCell(form3, i);
        const auto& earlier = before.cells[static_cast<std::size_t>(i)];
        // The texts come from before the press, since a rejected field's own text has been emptied
        // by now.
        const bool right = i < readUpTo ? readFrom(cell, before.texts[static_cast<std::size_t>(i)])
                           : i == rejected ? cell.holdsEmptyText()
                                           : sameCell(cell, earlier);
        if (!right) {
            return broken("a rejected field changes no cell before it and none after it",
                          fieldBox(form3, i)->accessibleName());
        }
    }
    // Any message at all means the plot must not appear. When it must, Form4 has to be activated
    // exactly once and also end up in front.
    const bool shown = rejected < 0 && messages.isEmpty();
    if (shown != (plotActivations == 1) || (shown && front_ != FormId::Form4)) {
        return broken("AVANTI shows the plot exactly when every field is a number",
                      messages.join(QStringLiteral(" | ")));
    }
    return std::nullopt;
}

std::optional<Broken> UseSession::checkColourAndPlot() const {
    const parameters::Form3* form3 = flow_->form3();
    // colour_ is the session's own running count, so a wrong step in an earlier plot shows up here
    // even if the picture looks right.
    if (form3 != nullptr && form3->Miocolor != colour_) {
        return broken(
            "the colour number is clamped by AVANTI, +1 per plot, kept by an empty activation",
            QStringLiteral("Miocolor %1, expected %2").arg(form3->Miocolor).arg(colour_));
    }
    const plot::Form4* form4 = flow_->form4();
    if (form4 == nullptr) {
        return std::nullopt;
    }
    // The mirror must exist whenever Form4 does. A result of -1, for unequal sizes, is reported as
    // a difference like any other.
    const int differing = differingPixels(form4->drawing().image(), mirror_->image());
    if (differing != 0) {
        return broken("the plot window shows the plots of the cells it read",
                      QStringLiteral("%1 pixels differ").arg(differing));
    }
    return std::nullopt;
}
