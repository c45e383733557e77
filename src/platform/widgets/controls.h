// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

#include "platform/drawing/rgb.h"

class QWidget;

namespace platform {

// Places a control at a position and size given in twips, relative to its
// parent's client area (a frame's children are placed relative to the frame).
void placeInTwips(QWidget* control, int left, int top, int width, int height);

// Sets a text box's background (white when accepted, red when rejected).
void setBackground(QWidget* control, Rgb colour);
Rgb background(const QWidget* control);

// Sets a label's text colour.
void setForeground(QWidget* control, Rgb colour);

// The Tab key visits the controls in the order given; controls that take no
// focus (labels, frames) may be listed and keep their place in the order.
void setTabOrder(std::initializer_list<QWidget*> controls);

// A push button whose caption wraps at word boundaries and is centred, as
// long captions on narrow buttons need. Enter and the space bar press it
// when it has the focus.
class CommandButton : public QPushButton {
public:
    explicit CommandButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// An option button with its caption left of the circle. A click anywhere on
// the control chooses it, blank room beside a short caption included: both
// figure buttons share one width, wider than "Iperbole" needs.
class OptionButton : public QRadioButton {
public:
    OptionButton(const QString& caption, QWidget* parent);

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace platform
