/*
 * Scrolls a window's child controls by moving them, with bars that are created the first time the
 * window is too small. fit() decides which bars are needed and sets their ranges; a changed bar
 * value leads to scrollTo(), which shifts the controls by the difference from offset_. Focus
 * changes take the same path, since bringIntoView() only sets bar values.
 */
#include "client_scroller.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace platform {

ClientScroller::ClientScroller(QWidget* window, QSize designSize)
    : QObject(window), window_(window), design_(designSize) {}

// Both bars are created before either is connected, because the handler reads both values. The
// window owns them as their parent.
void ClientScroller::createBars() {
    horizontal_ = new QScrollBar(Qt::Horizontal, window_);
    vertical_ = new QScrollBar(Qt::Vertical, window_);
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        // The mouse's way to what the window cannot show; the keyboard
        // reaches every control anyway, and the view follows the focus.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setObjectName(bar == horizontal_ ? QStringLiteral("windowScrollHorizontal")
                                              : QStringLiteral("windowScrollVertical"));
        bar->setAccessibleName(bar == horizontal_ ? QStringLiteral("Scorrimento orizzontale")
                                                  : QStringLiteral("Scorrimento verticale"));
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            scrollTo({horizontal_->value(), vertical_->value()});
        });
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus may leave the program (null), go to another window or land on the window itself;
        // none of these is a control to scroll to.
        if (now != nullptr && now->window() == window_ && now != window_) {
            bringIntoView(now);
        }
    });
}

void ClientScroller::fit() {
    const QSize client = window_->size();
    bool needH = design_.width() > client.width();
    bool needV = design_.height() > client.height();
    // Bars once created are kept, so later calls go on even when everything fits: the ranges must
    // drop to 0 to bring the controls back.
    if (horizontal_ == nullptr && !needH && !needV) {
        return;
    }
    if (horizontal_ == nullptr) {
        createBars();
    }
    const int extent = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
    // A bar takes room from the other direction, which may then need its own.
    needH = needH || (needV && design_.width() > client.width() - extent);
    // With a design of 800 x 600, a client area of 790 x 610 and bars 16 thick, the width needs a
    // bar; that leaves 594 of height, so the height needs one too. The view is 774 x 594 and the
    // ranges end at 26 and 6.
    needV = needV || (needH && design_.height() > client.height() - extent);
    const QSize view(client.width() - (needV ? extent : 0), client.height() - (needH ? extent : 0));

    horizontal_->setGeometry(0, client.height() - extent, view.width(), extent);
    vertical_->setGeometry(client.width() - extent, 0, extent, view.height());
    horizontal_->setRange(0, needH ? design_.width() - view.width() : 0);
    vertical_->setRange(0, needV ? design_.height() - view.height() : 0);
    horizontal_->setPageStep(view.width());
    vertical_->setPageStep(view.height());
    horizontal_->setSingleStep(20);
    vertical_->setSingleStep(20);
    horizontal_->setVisible(needH);
    vertical_->setVisible(needV);
    horizontal_->raise();
    vertical_->raise();
    // A range that shrank has already clamped the values; follow them.
    scrollTo({horizontal_->value(), vertical_->value()});
}

void ClientScroller::scrollTo(QPoint offset) {
    // Old minus new: scrolling from 0 to 30 moves the controls by -30. The move is relative, so
    // controls must still stand where the last scroll left them.
    const QPoint delta = offset_ - offset;
    if (delta.isNull()) {
        return;
    }
    offset_ = offset;
    for (QObject* child : window_->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Dialogs are children too but have screen positions of their own, and the bars must stay
        // at the edges.
        if (control != nullptr && !control->isWindow() && control != horizontal_ &&
            control != vertical_) {
            control->move(control->pos() + delta);
        }
    }
}

void ClientScroller::bringIntoView(QWidget* control) {
    if (!horizontal_->isVisible() && !vertical_->isVisible()) {
        return;
    }
    const QRect area(control->mapTo(window_, QPoint(0, 0)), control->size());
    const int right = vertical_->isVisible() ? vertical_->x() : window_->width();
    const int bottom = horizontal_->isVisible() ? horizontal_->y() : window_->height();
    auto follow = [](QScrollBar* bar, int start, int end, int limit) {
        if (end > limit) {
            // Scrolls just far enough to show the far edge, but never pushes the near edge out.
            // With a limit of 774, a control from 700 to 820 scrolls by 46; one from 100 to 1000
            // scrolls by 100, not 226, and shows its start.
            bar->setValue(bar->value() + std::min(end - limit, start));
        } else if (start < 0) {
            bar->setValue(bar->value() + start);
        }
    };
    // QRect's right() and bottom() are the last pixel inside, hence the + 1. A hidden bar has the
    // range 0 to 0, so setting its value changes nothing.
    follow(horizontal_, area.left(), area.right() + 1, right);
    follow(vertical_, area.top(), area.bottom() + 1, bottom);
}

}  // namespace platform
