// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_page.h"

#include <algorithm>

#include "accessible_text.h"

namespace platform {

// Presents a widget's page to a screen reader as a read-only, multi-line text. The words, the
// ranges read as one unit and the reading position are asked of the ReadableText at each call, and
// TextUnits finds the boundaries, so no copy is kept here that could fall behind the page. The
// page is not owned, and its pointer must stay valid for as long as this interface is used.
AccessiblePage::AccessiblePage(QWidget* widget, ReadableText* page)
    : QAccessibleWidget(widget, QAccessible::EditableText), page_(page) {}

QAccessible::State AccessiblePage::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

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

void AccessiblePage::setCursorPosition(int position) {
    // The end of the text is a valid position too, so the page is handed values from 0 to the
    // character count inclusive.
    page_->setReadingPosition(std::clamp(position, 0, characterCount()));
}

QString AccessiblePage::text(int startOffset, int endOffset) const {
    // The units are left out because a slice is cut exactly at the offsets asked, even in the
    // middle of a formula.
    return TextUnits(page_->readableText()).slice(startOffset, endOffset);
}

QString AccessiblePage::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const TextUnits units(page_->readableText(), page_->readableUnits());
    return units.answer(units.before(offset, boundaryType), startOffset, endOffset);
}

QString AccessiblePage::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    const TextUnits units(page_->readableText(), page_->readableUnits());
    return units.answer(units.after(offset, boundaryType), startOffset, endOffset);
}

QString AccessiblePage::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    const TextUnits units(page_->readableText(), page_->readableUnits());
    return units.answer(units.at(offset, boundaryType), startOffset, endOffset);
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

void AccessiblePage::scrollToSubstring(int startIndex, int) {
    // The page has no scrolling of its own here: the reading position moves to the start of the
    // range.
    setCursorPosition(startIndex);
}

QString AccessiblePage::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    // One run covers the whole text, so a client stepping from run to run reaches the end at once.
    return QString();
}

}  // namespace platform
