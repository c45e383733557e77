// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_bar.h"

#include <QVariant>

#include "accessible_text.h"
#include "spoken_bar.h"

namespace platform {

// Presents a SpokenBar to screen readers as a spin box that has a value, step actions and a
// readable text. It keeps no copy of the bar's state: each question is passed to the bar, so the
// answer fits its position at that moment. Changes go through the bar's own slider functions,
// which run its change handler. The text functions wrap the current readout in TextUnits, which
// does the splitting.
AccessibleSpokenBar::AccessibleSpokenBar(SpokenBar* bar)
    : QAccessibleWidget(bar, QAccessible::SpinBox) {}

// The downcast holds because the constructor accepts nothing but a SpokenBar.
SpokenBar* AccessibleSpokenBar::bar() const {
    return static_cast<SpokenBar*>(object());
}

QString AccessibleSpokenBar::readout() const {
    return bar()->readout();
}

QString AccessibleSpokenBar::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        // The value as a phrase; the text interface below works on readout() instead.
        return bar()->spokenText();
    }
    return QAccessibleWidget::text(t);
}

// The cast to the exact interface must come before the conversion to void*: each base class has
// its own place in the object, and a void* can no longer be adjusted to it.
void* AccessibleSpokenBar::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QStringList AccessibleSpokenBar::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // Added to the base class's actions, which doAction hands back to the base class.
    names << increaseAction() << decreaseAction();
    return names;
}

void AccessibleSpokenBar::doAction(const QString& actionName) {
    // The same step as the arrow keys, which runs the bar's change handler.
    if (actionName == increaseAction()) {
        bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (actionName == decreaseAction()) {
        bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

QVariant AccessibleSpokenBar::currentValue() const {
    return bar()->spokenNumber();
}

void AccessibleSpokenBar::setCurrentValue(const QVariant& value) {
    bool isNumber = false;
    const double wanted = value.toDouble(&isNumber);
    if (!isNumber) {
        return;
    }
    // The bar runs its change handler only if its position changes, as when
    // it is dragged back to where it was.
    bar()->setValue(bar()->positionFor(wanted));
}

// The limits and the step are in the same spoken units as currentValue, and setCurrentValue turns
// such a number back into a position.
QVariant AccessibleSpokenBar::maximumValue() const {
    return bar()->spokenRange().maximum;
}

QVariant AccessibleSpokenBar::minimumValue() const {
    return bar()->spokenRange().minimum;
}

QVariant AccessibleSpokenBar::minimumStepSize() const {
    return bar()->spokenRange().step;
}

// Nothing can be selected, and equal offsets mean an empty selection.
void AccessibleSpokenBar::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString AccessibleSpokenBar::text(int startOffset, int endOffset) const {
    return TextUnits(readout()).slice(startOffset, endOffset);
}

QString AccessibleSpokenBar::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    // Built anew for each question, because the readout changes as the bar moves.
    const TextUnits units(readout());
    return units.answer(units.before(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleSpokenBar::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const TextUnits units(readout());
    return units.answer(units.after(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleSpokenBar::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    const TextUnits units(readout());
    return units.answer(units.at(offset, boundaryType), startOffset, endOffset);
}

// Counts UTF-16 units, as QString does, so a character outside the basic plane counts as two.
int AccessibleSpokenBar::characterCount() const {
    return static_cast<int>(readout().size());
}

// The whole text is one run without attributes, so the range is 0 to characterCount() whatever
// offset is asked for.
QString AccessibleSpokenBar::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

}  // namespace platform
