/*
 * Presents a scroll bar to a screen reader as a spin button whose number and words come from
 * properties of the bar, not from its scroll position. Nothing is cached: number() and readout()
 * look the property up through object() on each call, so a changed property is heard at the next
 * query. The value calls go through number(); the text calls go through readout(), with TextUnits
 * cutting out the part asked for.
 */
#include "accessible_bar.h"

#include <QScrollBar>
#include <QVariant>

#include "accessible_factory.h"
#include "accessible_text.h"

namespace platform {

AccessibleSpokenBar::AccessibleSpokenBar(QScrollBar* bar)
    : QAccessibleWidget(bar, QAccessible::SpinBox) {}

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

// Each cast must name its interface: the bases lie at different addresses in the object, and the
// caller turns the void* straight back into that interface.
void* AccessibleSpokenBar::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QVariant AccessibleSpokenBar::currentValue() const {
    return number(kSpokenNumberProperty);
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

// One TextUnits serves both steps, so the range and the text cut from it come from the same
// readout even if the property changes between calls.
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

// Reports the whole readout as one run without attributes, whatever offset is asked for.
QString AccessibleSpokenBar::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

}  // namespace platform
