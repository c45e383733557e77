#include "explanatory_panel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace intro {

ExplanatoryPanel::ExplanatoryPanel(Page page, Border border, QWidget* parent)
    : QFrame(parent), page_(std::move(page)) {
    if (border == Border::ThinSunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    // The page is only read: the keyboard goes past it to the window's
    // controls, and screen readers get its words from the description.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(page_.title());
    setAccessibleDescription(page_.plainText());
}

QSize ExplanatoryPanel::sizeHint() const {
    const QSizeF page = page_.size();
    const int frame = 2 * frameWidth();
    return {static_cast<int>(std::ceil(page.width())) + frame,
            static_cast<int>(std::ceil(page.height())) + frame};
}

void ExplanatoryPanel::paintEvent(QPaintEvent* event) {
    const QRect inner = contentsRect();
    {
        QPainter painter(this);
        painter.fillRect(inner, palette().color(QPalette::Window));
        painter.setClipRect(inner);
        painter.translate(inner.topLeft());
        page_.paint(painter);
    }
    QFrame::paintEvent(event);  // the border, around the inner area
}

// Everything done in the panel ends here, accepted and without effect.
void ExplanatoryPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void ExplanatoryPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void ExplanatoryPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void ExplanatoryPanel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void ExplanatoryPanel::wheelEvent(QWheelEvent* event) {
    event->accept();
}
void ExplanatoryPanel::keyPressEvent(QKeyEvent* event) {
    event->accept();
}
void ExplanatoryPanel::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}
void ExplanatoryPanel::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

}  // namespace intro
