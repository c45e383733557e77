/*
 * Gives screen readers three views of the program's widgets: a read-only page of text, a scroll
 * bar that speaks a value, and a spoken notice. The page and the bar answer text queries alike:
 * they fetch the current text, let TextUnits find the range around an offset, and return it
 * through answer(). The page's caret is the reading position held by ReadableText, so moving
 * either moves the other. The notice works by being hidden, renamed and shown again.
 */
#include "accessible_widgets.h"

#include <QScrollBar>
#include <QVariant>
#include <algorithm>

#include "accessible_factory.h"
#include "accessible_text.h"

namespace platform {

namespace {
// Fills in both offsets before cutting the text, so the caller's offsets always describe the
// string returned, an empty range included. Both pointers must be valid.
QString answer(const TextUnits& units, TextUnits::Range range, int* startOffset, int* endOffset) {
    *startOffset = range.start;
    *endOffset = range.end;
    return units.textOf(range);
}
}  // namespace

// page_ is neither owned nor checked for null, so the page must exist and outlive this object.
AccessiblePage::AccessiblePage(QWidget* widget, ReadableText* page)
    : QAccessibleWidget(widget, QAccessible::EditableText), page_(page) {}

// Keeps what the base class reports, such as focus and visibility, and overrides only the flags
// that describe a text. The EditableText role alone would suggest that the user can type here,
// hence readOnly.
QAccessible::State AccessiblePage::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

// The pointer must be that of the text interface itself, not of the object's start, because the
// caller casts the void* back without adjusting it.
void* AccessiblePage::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void AccessiblePage::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

int AccessiblePage::cursorPosition() const {
    return page_->readingPosition();
}

// The end of the text is a valid caret place, one past the last character: with 10 characters, 15
// becomes 10 and -3 becomes 0.
void AccessiblePage::setCursorPosition(int position) {
    page_->setReadingPosition(std::clamp(position, 0, characterCount()));
}

QString AccessiblePage::text(int startOffset, int endOffset) const {
    const QString all = page_->readableText();
    const int length = static_cast<int>(all.size());
    // A negative end means up to the end of the text: with 10 characters, text(4, -1) returns the
    // six from offset 4.
    if (endOffset < 0 || endOffset > length) {
        endOffset = length;
    }
    // The end has to be settled first, since it is the upper limit here and std::clamp needs
    // limits in order. A start beyond the end gives an empty string: text(8, 5) becomes 5 to 5.
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

QString AccessiblePage::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    // The page's own units go in with the text, so that a formula can be treated as one piece.
    // Their offsets must refer to this same text.
    const TextUnits units(page_->readableText(), page_->readableUnits());
    return answer(units, units.before(offset, boundaryType), startOffset, endOffset);
}

QString AccessiblePage::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    const TextUnits units(page_->readableText(), page_->readableUnits());
    return answer(units, units.after(offset, boundaryType), startOffset, endOffset);
}

QString AccessiblePage::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    const TextUnits units(page_->readableText(), page_->readableUnits());
    return answer(units, units.at(offset, boundaryType), startOffset, endOffset);
}

int AccessiblePage::characterCount() const {
    return static_cast<int>(page_->readableText().size());
}

QRect AccessiblePage::characterRect(int) const {
    // The page is a picture: no character has a place of its own.
    return QRect();
}

int AccessiblePage::offsetAtPoint(const QPoint&) const {
    return -1;
}

// Scrolling to a passage means moving the reading position to its start; the end is ignored, and
// setCursorPosition() clamps a start out of range.
void AccessiblePage::scrollToSubstring(int startIndex, int) {
    setCursorPosition(startIndex);
}

QString AccessiblePage::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

AccessibleSpokenBar::AccessibleSpokenBar(QScrollBar* bar)
    : QAccessibleWidget(bar, QAccessible::SpinBox) {}

QString AccessibleSpokenBar::readout() const {
    return object()->property(kSpokenReadoutProperty).toString();
}

// The property names come from accessible_factory.h. One that is not set reads as 0.0, so callers
// get a number in any case.
QVariant AccessibleSpokenBar::number(const char* property) const {
    return object()->property(property).toDouble();
}

// Only the Value text is replaced; name, description and the rest still come from the base class.
// It has a property of its own, apart from the one readout() uses.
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
    const QString all = readout();
    const int length = static_cast<int>(all.size());
    // Same rules as for the page: a negative or too large end means the whole rest, and the start
    // is then held between 0 and that end.
    if (endOffset < 0 || endOffset > length) {
        endOffset = length;
    }
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

QString AccessibleSpokenBar::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    const TextUnits units(readout());
    return answer(units, units.before(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleSpokenBar::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const TextUnits units(readout());
    return answer(units, units.after(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleSpokenBar::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    const TextUnits units(readout());
    return answer(units, units.at(offset, boundaryType), startOffset, endOffset);
}

// Counts UTF-16 code units, as QString does, which keeps it in step with the offsets used by
// text().
int AccessibleSpokenBar::characterCount() const {
    return static_cast<int>(readout().size());
}

QString AccessibleSpokenBar::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

// The explicit hide() also keeps the widget hidden when its parent is first shown; only say()
// brings it up.
Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    // Nothing to see or press: no size, no focus, no mouse.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

// The order matters: show() on a widget already visible does nothing, so it is hidden first, and
// the name is set before showing so that the new words are in place when the reader looks. Under a
// hidden parent it does not become visible until the parent does.
void Announcement::say(const QString& text) {
    // Shown again, it is said again, even with the same words.
    hide();
    setAccessibleName(text);
    show();
}

AccessibleAnnouncement::AccessibleAnnouncement(Announcement* announcement)
    : QAccessibleWidget(announcement, QAccessible::Notification) {}

// Clears focusable whatever the base class derives from the widget, so a reader does not offer the
// notice as a place to go.
QAccessible::State AccessibleAnnouncement::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = false;
    return s;
}

}  // namespace platform
