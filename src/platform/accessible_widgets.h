#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QScrollBar;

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

// A scroll bar that says a value of the program's own in place of its
// position: the calibration bar says the ratio "0,53" and how the figure
// looks, not the step 2 (accessible_factory.h sets what it says).
//
// It is told as a spin button, a control that picks a number: Orca 43 reads
// a scroll bar's value only as a bare number with a decimal point ("0.53"),
// and Qt 6.4 gives it no other way to hear a value text, while a spin
// button's changes are read from its text.
class AccessibleSpokenBar final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface {
public:
    explicit AccessibleSpokenBar(QScrollBar* bar);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleValueInterface: the program's number, read only.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // QAccessibleTextInterface: what the bar says, read only.
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString readout() const;
    QVariant number(const char* property) const;
};

// An announcement to the screen reader: an object that is never drawn and
// takes no input, and that Orca speaks each time it is shown.
class Announcement final : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget* parent);

    void say(const QString& text);
};

// How a screen reader finds an Announcement: a notification with the text
// as its name.
class AccessibleAnnouncement final : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(Announcement* announcement);

    QAccessible::State state() const override;
};

}  // namespace platform
