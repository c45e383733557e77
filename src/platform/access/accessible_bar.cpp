// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_bar.h"

#include <QScrollBar>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "accessible_text.h"
#include "spoken_bar.h"

namespace platform {

AccessibleSpokenBar::AccessibleSpokenBar(QScrollBar* bar)
    : QAccessibleWidget(bar, QAccessible::SpinBox) {}

QScrollBar* AccessibleSpokenBar::bar() const {
    return static_cast<QScrollBar*>(object());
}

QString AccessibleSpokenBar::readout() const {
    return object()->property(kSpokenReadoutProperty).toString();
}

QVariant AccessibleSpokenBar::number(const char* property) const {
    return object()->property(property).toDouble();
}

QString AccessibleSpokenBar::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return object()->property(kSpokenValueProperty).toString();
    }
    return QAccessibleWidget::text(t);
}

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
    return number(kSpokenNumberProperty);
}

void AccessibleSpokenBar::setCurrentValue(const QVariant& value) {
    bool isNumber = false;
    const double wanted = value.toDouble(&isNumber);
    const double step = object()->property(kSpokenStepProperty).toDouble();
    if (!isNumber || !std::isfinite(wanted) || !(step > 0)) {
        return;
    }
    // The nearest position; a value past either end takes that end. The
    // bar runs its change handler only if its position changes, as when it
    // is dragged back to where it was.
    QScrollBar* b = bar();
    const double steps =
        std::round((wanted - object()->property(kSpokenFirstProperty).toDouble()) / step);
    const double position = std::clamp(b->minimum() + steps, static_cast<double>(b->minimum()),
                                       static_cast<double>(b->maximum()));
    b->setValue(static_cast<int>(position));
}

QVariant AccessibleSpokenBar::maximumValue() const {
    return number(kSpokenMaximumProperty);
}

QVariant AccessibleSpokenBar::minimumValue() const {
    return number(kSpokenMinimumProperty);
}

QVariant AccessibleSpokenBar::minimumStepSize() const {
    return number(kSpokenStepProperty);
}

void AccessibleSpokenBar::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString AccessibleSpokenBar::text(int startOffset, int endOffset) const {
    return TextUnits(readout()).slice(startOffset, endOffset);
}

QString AccessibleSpokenBar::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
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

int AccessibleSpokenBar::characterCount() const {
    return static_cast<int>(readout().size());
}

QString AccessibleSpokenBar::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

}  // namespace platform
