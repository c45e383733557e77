// SPDX-License-Identifier: GPL-3.0-or-later
#include "client_scroller.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {
// What an arrow of a window's scroll bars moves its contents by.
constexpr int kArrowStepPixels = 20;

// Whether the focus came to a control because the user moved it there:
// Tab, Shift+Tab, a shortcut, or a screen reader's focus action. The focus a
// window gives on opening or on becoming active again is not such a move,
// nor is a click, which lands on a control already in view and must not
// move it under the pointer.
bool movedByUser(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            return true;
        default:
            return false;
    }
}
}  // namespace

ClientScroller::ClientScroller(QWidget* window) : QObject(window), window_(window) {}

void ClientScroller::createBars() {
    horizontal_ = new QScrollBar(Qt::Horizontal, window_);
    vertical_ = new QScrollBar(Qt::Vertical, window_);
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        // The mouse's way to what the window cannot show; the keyboard
        // reaches every control anyway, and the view follows the focus.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setObjectName(bar == horizontal_ ? QStringLiteral("windowScrollHorizontal")
                                              : QStringLiteral("windowScrollVertical"));
        bar->setAccessibleName(bar == horizontal_ ? QStringLiteral("Barra di scorrimento orizzontale")
                                                  : QStringLiteral("Barra di scorrimento verticale"));
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            scrollTo({horizontal_->value(), vertical_->value()});
        });
    }
    // Only a focus event says why the focus moved.
    qApp->installEventFilter(this);
}

QList<QWidget*> ClientScroller::controls() const {
    QList<QWidget*> found;
    for (QObject* child : window_->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && !control->isWindow() && control != horizontal_ &&
            control != vertical_) {
            found << control;
        }
    }
    return found;
}

QSize ClientScroller::reach() const {
    QSize room(0, 0);
    for (const QWidget* control : controls()) {
        const QRect place = control->geometry().translated(offset_);
        if (!place.isEmpty()) {
            room = room.expandedTo(QSize(place.right() + 1, place.bottom() + 1));
        }
    }
    return room;
}

void ClientScroller::fit() {
    const QSize client = window_->size();
    const QSize room = reach();
    bool needH = room.width() > client.width();
    bool needV = room.height() > client.height();
    if (horizontal_ == nullptr && !needH && !needV) {
        return;
    }
    if (horizontal_ == nullptr) {
        createBars();
    }
    const int extent = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
    // A bar takes room from the other direction, which may then need its own.
    needH = needH || (needV && room.width() > client.width() - extent);
    needV = needV || (needH && room.height() > client.height() - extent);
    const QSize view(client.width() - (needV ? extent : 0), client.height() - (needH ? extent : 0));

    horizontal_->setGeometry(0, client.height() - extent, view.width(), extent);
    vertical_->setGeometry(client.width() - extent, 0, extent, view.height());
    horizontal_->setRange(0, needH ? room.width() - view.width() : 0);
    vertical_->setRange(0, needV ? room.height() - view.height() : 0);
    horizontal_->setPageStep(view.width());
    vertical_->setPageStep(view.height());
    horizontal_->setSingleStep(kArrowStepPixels);
    vertical_->setSingleStep(kArrowStepPixels);
    horizontal_->setVisible(needH);
    vertical_->setVisible(needV);
    horizontal_->raise();
    vertical_->raise();
    // A range that shrank has already clamped the values; follow them.
    scrollTo({horizontal_->value(), vertical_->value()});
}

bool ClientScroller::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        auto* control = static_cast<QWidget*>(watched);
        if (control != window_ && control->window() == window_ &&
            movedByUser(static_cast<QFocusEvent*>(event)->reason())) {
            bringIntoView(control);
        }
    }
    return false;
}

void ClientScroller::scrollTo(QPoint offset) {
    const QPoint delta = offset_ - offset;
    if (delta.isNull()) {
        return;
    }
    offset_ = offset;
    for (QWidget* control : controls()) {
        control->move(control->pos() + delta);
    }
}

void ClientScroller::bringIntoView(QWidget* control) {
    if (!horizontal_->isVisible() && !vertical_->isVisible()) {
        return;
    }
    const QRect area(control->mapTo(window_, QPoint(0, 0)), control->size());
    const int right = vertical_->isVisible() ? vertical_->x() : window_->width();
    const int bottom = horizontal_->isVisible() ? horizontal_->y() : window_->height();
    // A control larger than the view shows its start: the left end of a
    // bar, the top of a panel.
    auto follow = [](QScrollBar* bar, int start, int end, int limit) {
        if (end > limit) {
            bar->setValue(bar->value() + std::min(end - limit, start));
        } else if (start < 0) {
            bar->setValue(bar->value() + start);
        }
    };
    follow(horizontal_, area.left(), area.right() + 1, right);
    follow(vertical_, area.top(), area.bottom() + 1, bottom);
}

}  // namespace platform
