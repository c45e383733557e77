// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

namespace platform {

// Keeps every control of a window within reach when the window cannot show
// them all (a small screen, a large scale factor): a scroll bar appears at
// its right or bottom edge only while a control lies beyond that edge, and
// the bars move the controls, which keep their design positions and sizes
// relative to one another. The window's drawing does not move: it spans
// whatever client area there is.
//
// A window opens at scroll 0 and keeps its scroll when it becomes active
// again; the view follows the focus only when the user moves it.
class ClientScroller final : public QObject {
    Q_OBJECT

public:
    explicit ClientScroller(QWidget* window);

    // After the window's size changed.
    void fit();

    // How far the controls are moved up and left, in logical pixels.
    QPoint offset() const { return offset_; }
    // Null until the window has once been too small for its controls.
    QScrollBar* horizontalBar() const { return horizontal_; }
    QScrollBar* verticalBar() const { return vertical_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createBars();
    QList<QWidget*> controls() const;
    // The room the controls take from the client area's top-left corner,
    // unscrolled.
    QSize reach() const;
    void scrollTo(QPoint offset);
    void bringIntoView(QWidget* control);

    QWidget* window_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QPoint offset_;
};

}  // namespace platform
