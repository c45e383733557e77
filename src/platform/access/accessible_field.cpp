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
    // In Password mode displayText() gives mask characters and in NoEcho mode an empty string, so
    // the offsets and counts below refer to what is drawn.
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
        // A read-only field drops the new value silently, and the request is not passed on to the
        // base class.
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
    // The caller casts the void* straight to the interface it asked for, so the pointer must be to
    // that base subobject; a plain `this` would have the wrong address.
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
    // A QLineEdit holds one selection, so adding one replaces the one it has.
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
    // The length may be negative, which QLineEdit takes as a selection made backwards: 5 to 2
    // gives -3, selecting characters 2 to 4 with the cursor left at 2.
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

const std::vector<double>& AccessibleField::characterStarts(const QString& shown) const {
    const QFont font = field()->font();
    // The field's text is shared, not copied, while it stays the same.
    const bool same = shown.constData() == measuredText_.constData() || shown == measuredText_;
    // The size check matters on the first call with an empty field: a null measuredText_ equals
    // the empty text, but characterStarts_ has no entry yet and characterRect() needs at least
    // one.
    if (same && font == measuredFont_ && characterStarts_.size() == std::size_t(shown.size()) + 1) {
        return characterStarts_;
    }
    // In fractions of a pixel, as the field lays its text out: rounding
    // each character would drift by a pixel every few.
    const QFontMetricsF metrics(font);
    // One entry more than there are characters, the last being the end of the text: if each digit
    // is 7.4 pixels wide, "20" gives 0, 7.4 and 14.8.
    characterStarts_.assign(std::size_t(shown.size()) + 1, 0.0);
    double x = 0.0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        characterStarts_[std::size_t(i)] = x;
        // A character outside the Basic Multilingual Plane is two UTF-16
        // units: it is measured whole, on its first.
        const bool pair = shown.at(i).isHighSurrogate() && i + 1 < shown.size() &&
                          shown.at(i + 1).isLowSurrogate();
        // The second half of a pair has just been given the x where the pair ends; skipping the
        // sum here keeps the pair's width from being counted twice.
        if (shown.at(i).isLowSurrogate() && i > 0 && shown.at(i - 1).isHighSurrogate()) {
            continue;
        }
        x += metrics.horizontalAdvance(shown.mid(i, pair ? 2 : 1));
    }
    characterStarts_.back() = x;
    measuredText_ = shown;
    measuredFont_ = font;
    return characterStarts_;
}

QRect AccessibleField::cursorRect() const {
    QLineEdit* f = field();
    CursorRect& cached = *cursor_;
    // Comparing the position catches a cursor moved within one pass of the event loop, before the
    // queued call below has cleared `valid`.
    if (!cached.valid || cached.position != f->cursorPosition()) {
        cached.rect = f->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        cached.position = f->cursorPosition();
        cached.valid = true;
        // The queued call ends the rectangle's life once the event loop runs. The accessible
        // interface may be gone by then, so the call holds only a weak pointer to the cache; with
        // the field as its context, it is dropped if the field goes first.
        QMetaObject::invokeMethod(
            f,
            [held = std::weak_ptr<CursorRect>(cursor_)] {
                if (const auto rect = held.lock()) {
                    rect->valid = false;
                }
            },
            Qt::QueuedConnection);
    }
    return cached.rect;
}

QRect AccessibleField::characterRect(int offset) const {
    // Measured from the cursor's place, which carries the field's margins
    // and its horizontal scrolling; moving the cursor would tell the screen
    // reader that it moved.
    const QLineEdit* f = field();
    const QString shown = shownText(f);
    const std::vector<double>& starts = characterStarts(shown);
    const auto at = [&starts](qsizetype index) {
        return starts[std::size_t(std::clamp<qsizetype>(index, 0, qsizetype(starts.size()) - 1))];
    };
    const qsizetype place = std::clamp<qsizetype>(offset, 0, shown.size());
    const QRect cursor = cursorRect();
    // Each start is rounded on its own before subtracting, so neighbours meet without gaps. With
    // 7.4-pixel digits, the cursor after "20" and its centre at x 20, the "2" starts at 20 + 0 -
    // 15 = 5 and is 7 wide, and the "0" starts at 20 + 7 - 15 = 12.
    const int x = cursor.center().x() + qRound(at(place)) - qRound(at(f->cursorPosition()));
    // The end of the text has no character, so it gets a rectangle one pixel wide; the second half
    // of a surrogate pair measures zero and is raised to one below.
    const int width = place < shown.size() ? qRound(at(place + 1)) - qRound(at(place)) : 1;
    return QRect(f->mapToGlobal(QPoint(x, cursor.top())),
                 QSize(std::max(1, width), cursor.height()));
}

int AccessibleField::offsetAtPoint(const QPoint& point) const {
    QLineEdit* f = field();
    return std::clamp(f->cursorPositionAt(f->mapFromGlobal(point)), 0, characterCount());
}

void AccessibleField::scrollToSubstring(int startIndex, int endIndex) {
    Q_UNUSED(endIndex);
    // The field scrolls to keep its cursor in view, so moving the cursor to the start of the range
    // does the scrolling.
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
    // Deleting and inserting both go through replaceText(), so the read-only check, the clamping
    // and the length limit are kept in one place.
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
    // A client's offsets and text can be anything: every sum is taken in
    // qsizetype on values already clamped to the field, and the text is cut
    // to the room the field has left, so nothing overflows.
    QString value = f->text();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, value.size());
    // The end is clamped from `start` upwards, so a range given backwards becomes empty and the
    // text is inserted at `start`: 5 to 2 is taken as 5 to 5.
    const qsizetype end = std::clamp<qsizetype>(endOffset, start, value.size());
    // The replaced characters give their room back: with a maximum of 5, replacing the last two of
    // "0,53" keeps 2 and leaves room for 3.
    const qsizetype room = std::max<qsizetype>(0, f->maxLength() - (value.size() - (end - start)));
    const QString inserted = text.left(room);
    value.replace(start, end - start, inserted);
    f->setText(value);
    // This must follow setText(), which puts the cursor at the end of the field; it belongs just
    // after the inserted text.
    f->setCursorPosition(
        static_cast<int>(std::min<qsizetype>(start + inserted.size(), value.size())));
}

}  // namespace platform
