// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_field.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

#include "accessible_text.h"

namespace platform {

namespace {
// The text as a screen reader reads it: what the field shows.
QString shownText(const QLineEdit* field) {
    return field->echoMode() == QLineEdit::Normal ? field->text() : field->displayText();
}
}  // namespace

AccessibleField::AccessibleField(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* AccessibleField::field() const {
    return static_cast<QLineEdit*>(object());
}

QString AccessibleField::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return shownText(field());
    }
    return QAccessibleWidget::text(t);
}

void AccessibleField::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value) {
        if (!field()->isReadOnly()) {
            field()->setText(text);
        }
        return;
    }
    QAccessibleWidget::setText(t, text);
}

QAccessible::State AccessibleField::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !field()->isReadOnly();
    s.readOnly = field()->isReadOnly();
    s.selectableText = true;
    s.focusable = true;
    s.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    return s;
}

void* AccessibleField::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleField::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText()) {
        return;
    }
    *startOffset = field()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
}

int AccessibleField::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

void AccessibleField::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleField::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void AccessibleField::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    field()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleField::cursorPosition() const {
    return field()->cursorPosition();
}

void AccessibleField::setCursorPosition(int position) {
    field()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString AccessibleField::text(int startOffset, int endOffset) const {
    return TextUnits(shownText(field())).slice(startOffset, endOffset);
}

QString AccessibleField::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    const TextUnits units(shownText(field()));
    return units.answer(units.before(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const TextUnits units(shownText(field()));
    return units.answer(units.after(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    const TextUnits units(shownText(field()));
    return units.answer(units.at(offset, boundaryType), startOffset, endOffset);
}

int AccessibleField::characterCount() const {
    return static_cast<int>(shownText(field()).size());
}

QRect AccessibleField::characterRect(int offset) const {
    // Measured from the cursor's place, which carries the field's margins
    // and its horizontal scrolling; moving the cursor would tell the screen
    // reader that it moved.
    const QLineEdit* f = field();
    const QString shown = shownText(f);
    offset = std::clamp(offset, 0, static_cast<int>(shown.size()));
    const QFontMetrics metrics = f->fontMetrics();
    const QRect cursor = f->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int cursorX = cursor.center().x();
    const int x = cursorX + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(f->cursorPosition()));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 1;
    return QRect(f->mapToGlobal(QPoint(x, cursor.top())),
                 QSize(std::max(1, width), cursor.height()));
}

int AccessibleField::offsetAtPoint(const QPoint& point) const {
    QLineEdit* f = field();
    return std::clamp(f->cursorPositionAt(f->mapFromGlobal(point)), 0, characterCount());
}

void AccessibleField::scrollToSubstring(int startIndex, int endIndex) {
    Q_UNUSED(endIndex);
    setCursorPosition(startIndex);
}

QString AccessibleField::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run over the whole text: the field has one font and one colour.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void AccessibleField::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void AccessibleField::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleField::replaceText(int startOffset, int endOffset, const QString& text) {
    QLineEdit* f = field();
    if (f->isReadOnly()) {
        return;
    }
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    QString value = f->text();
    value.replace(startOffset, endOffset - startOffset, text);
    f->setText(value);
    f->setCursorPosition(startOffset + static_cast<int>(text.size()));
}

}  // namespace platform
