// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QString>

namespace platform {

class SpokenBar;

// A scroll bar that says a value of the program's own in place of its
// position: the calibration bar says the ratio "0,53" and how the figure
// looks, not the step 2 (SpokenBar holds what it says).
//
// It is told as a spin button, a control that picks a number: Orca 43 reads
// a scroll bar's value only as a bare number with a decimal point ("0.53"),
// and Qt 6.4 gives it no other way to hear a value text, while a spin
// button's changes are read from its text.
//
// A screen reader's Increase and Decrease move it one position, as the
// arrow keys do, and a value it sets moves it to the nearest position.
class AccessibleSpokenBar final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface {
public:
    explicit AccessibleSpokenBar(SpokenBar* bar);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleActionInterface: the widget's actions and the two steps.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // QAccessibleValueInterface: the program's number.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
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
    SpokenBar* bar() const;
    QString readout() const;
};

}  // namespace platform
