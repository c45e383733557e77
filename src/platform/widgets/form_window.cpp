// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_window.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <cmath>

#include "client_scroller.h"
#include "fonts.h"
#include "platform/drawing/twips.h"

namespace platform {

FormWindow::FormWindow(const QString& caption, int clientWidthTwips, int clientHeightTwips)
    : QWidget(nullptr) {
    setWindowTitle(caption);
    setFont(defaultControlFont());
    scroller_ = new ClientScroller(this);
    resize(static_cast<int>(std::lround(twipsToPixels(clientWidthTwips))),
           static_cast<int>(std::lround(twipsToPixels(clientHeightTwips))));
}

FormWindow::~FormWindow() = default;

void FormWindow::enableDrawing() {
    const QColor bg = palette().color(QPalette::Window);
    drawing_ = std::make_unique<ImageSurface>(Rgb{static_cast<std::uint8_t>(bg.red()),
                                                  static_cast<std::uint8_t>(bg.green()),
                                                  static_cast<std::uint8_t>(bg.blue())});
    drawing_->setChangeListener([this] { update(); });
    // The drawing covers the whole client area; Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    syncDrawingArea();
}

ImageSurface& FormWindow::drawing() {
    return *drawing_;
}
const ImageSurface& FormWindow::drawing() const {
    return *drawing_;
}

void FormWindow::syncDrawingArea() {
    if (drawing_) {
        drawing_->setClientArea(size(), devicePixelRatioF());
    }
}

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        emit systemActivated();
    }
    return QWidget::event(event);
}

void FormWindow::paintEvent(QPaintEvent* event) {
    if (!drawing_) {
        QWidget::paintEvent(event);
        return;
    }
    if (drawing_->devicePixelRatio() != devicePixelRatioF()) {
        syncDrawingArea();  // moved to a screen of another density
    }
    drawing_->markPainted();
    QPainter painter(this);
    const QImage& image = drawing_->image();
    const double ratio = image.devicePixelRatio();
    for (const QRect& r : event->region()) {
        const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
        painter.drawImage(QRectF(r), image, source);
    }
}

void FormWindow::showEvent(QShowEvent* event) {
    // Before the window is mapped: its first size is the design's, cut to
    // the screen where that is smaller, the scroll bars showing what is cut.
    if (!event->spontaneous() && !isMaximized() && !isFullScreen()) {
        fitInto(screen() != nullptr ? screen()->availableGeometry() : QRect());
    }
    QWidget::showEvent(event);
}

void FormWindow::fitInto(const QRect& available) {
    if (available.isEmpty()) {
        return;
    }
    // The frame is known once the window has been mapped; before, the
    // style's title bar and borders stand for it.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty()) {
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        frame = QSize(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    }
    const QSize room = available.size() - frame;
    const QSize fitted = size().boundedTo(room.expandedTo(QSize(1, 1)));
    if (fitted != size()) {
        resize(fitted);
    }
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    syncDrawingArea();
    scroller_->fit();
    QWidget::resizeEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // Closing through the frame hides the window and keeps its values.
    emit closedThroughFrame();
    QWidget::closeEvent(event);
}

}  // namespace platform
