// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <utility>
#include <vector>

namespace platform {

// A widget that shows a fixed text a screen reader should be able to read
// line by line and word by word: the text, one shown line to a line, and
// the ranges that are read as one unit (a formula). It keeps a reading
// position, which the keys move and the screen reader follows.
class ReadableText {
public:
    virtual ~ReadableText() = default;
    virtual QString readableText() const = 0;
    virtual std::vector<std::pair<int, int>> readableUnits() const { return {}; }
    virtual int readingPosition() const = 0;
    virtual void setReadingPosition(int position) = 0;
};

// A read-only page: a multi-line text of the screen reader's own, with a
// caret at the reading position.
class AccessiblePage final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AccessiblePage(QWidget* widget, ReadableText* page);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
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

    using QAccessibleWidget::text;

private:
    ReadableText* page_;
};

}  // namespace platform
