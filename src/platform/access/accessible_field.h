// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QFont>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QLineEdit;

namespace platform {

// What a screen reader finds in a text box: its name, its whole value, and
// a text interface that answers every offset at once. Qt 6.4's own line
// edit reports text-attribute runs of length zero, after which Orca drops
// the value's last character ("2" for "20"), and its word and line lookups
// never return at the end of the text.
class AccessibleField final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit AccessibleField(QLineEdit* field);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* field() const;
    // x of the start of each character from the start of the text, and of
    // the end; measured once for each text and font, so that a reader asking
    // every character's place in turn (AT-SPI's range extents do) takes
    // linear time on a full field.
    const std::vector<double>& characterStarts(const QString& shown) const;
    // The cursor's rectangle costs the field a walk over its whole text;
    // it holds until the event loop runs again (which may scroll the field)
    // or the cursor moves.
    QRect cursorRect() const;

    struct CursorRect {
        QRect rect;
        int position = -1;
        bool valid = false;
    };
    std::shared_ptr<CursorRect> cursor_ = std::make_shared<CursorRect>();

    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable std::vector<double> characterStarts_;
};

}  // namespace platform
