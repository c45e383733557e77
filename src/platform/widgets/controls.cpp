// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>
#include <vector>

#include "platform/drawing/twips.h"

namespace platform {

namespace {
// Places and colours controls, orders their Tab chain and adapts two kinds of button. Layout
// lengths in twips are rounded to whole logical pixels, and colours go through each control's
// palette. setTabOrder filters its list, then links neighbours one pair at a time through
// placeAfter. CommandButton paints its own caption and handles Enter, while OptionButton mirrors
// its layout.
int twipsToLogical(int twips) {
    return static_cast<int>(std::lround(twipsToPixels(twips)));
}
}  // namespace

void placeInTwips(QWidget* control, int left, int top, int width, int height) {
    // The four values are rounded separately, so a right edge can be a pixel off: a left of 10.4
    // and a width of 20.4 pixels end at 30, not 31.
    control->setGeometry(twipsToLogical(left), twipsToLogical(top), twipsToLogical(width),
                         twipsToLogical(height));
}

void setBackground(QWidget* control, Rgb colour) {
    QPalette palette = control->palette();
    // Setting a role without a colour group changes it for the active, inactive and disabled
    // states alike.
    palette.setColor(QPalette::Base, QColor(colour.red, colour.green, colour.blue));
    control->setPalette(palette);
}

Rgb background(const QWidget* control) {
    const QColor c = control->palette().color(QPalette::Base);
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

void setForeground(QWidget* control, Rgb colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    control->setPalette(palette);
}

namespace {
// True when `later` follows `earlier` before the chain wraps round to the window.
bool followsInChain(QWidget* earlier, QWidget* later) {
    const QWidget* window = earlier->window();
    // The focus chain is a ring through the window, so both controls must belong to the same
    // window for the walk to end properly.
    for (QWidget* w = earlier->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w == later) {
            return true;
        }
    }
    return false;
}

// Puts `second` right after `first` in the focus chain. Qt 6.4 leaves the
// chain unchanged for some moves across its ends, but always swaps two
// neighbours: fall back to walking `second` there one neighbour at a time.
void placeAfter(QWidget* first, QWidget* second) {
    QWidget::setTabOrder(first, second);
    const bool walkBack = followsInChain(first, second);
    // Each turn swaps `second` with one neighbour. From first, a, b, second, walking back gives
    // first, a, second, b and then first, second, a, b. From second, a, first, walking forward
    // passes a and then first. The guard bounds the loop should the chain stop changing.
    for (int guard = 0; first->nextInFocusChain() != second && guard < 1000; ++guard) {
        if (walkBack) {
            QWidget::setTabOrder(second, second->previousInFocusChain());
        } else {
            QWidget::setTabOrder(second->nextInFocusChain(), second);
        }
    }
}
}  // namespace

void setTabOrder(std::initializer_list<QWidget*> controls) {
    std::vector<QWidget*> focusable;
    for (QWidget* control : controls) {
        if (control->focusPolicy() & Qt::TabFocus) {
            focusable.push_back(control);
        }
    }
    // Going from left to right keeps finished pairs together, as each control moves in directly
    // behind the one just placed. Fewer than two focusable controls leave the chain alone.
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        placeAfter(focusable[i - 1], focusable[i]);
    }
}

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setAutoDefault(false);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With its text removed, the style draws only the button itself; the caption is drawn
    // afterwards with word wrap.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // A held Enter key clicks once: its repeats go to the base class, as does the space bar.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    // Mirroring the layout is what puts the circle on the right of the caption.
    setLayoutDirection(Qt::RightToLeft);
}

}  // namespace platform
