// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_surface.h"

#include <QPainter>
#include <cmath>

namespace platform {

namespace {
QSize deviceSizeOf(QSize logical, double ratio) {
    return QSize(std::max(1, static_cast<int>(std::lround(logical.width() * ratio))),
                 std::max(1, static_cast<int>(std::lround(logical.height() * ratio))));
}
}  // namespace

ImageSurface::ImageSurface(Rgb background) : background_(background) {
    growImage(QSize(1, 1));
    setPenWidth(1);
}

QSize ImageSurface::deviceClientArea() const {
    return deviceSizeOf(client_, ratio_);
}

void ImageSurface::setClientArea(QSize logicalSize, double devicePixelRatio) {
    logicalSize = logicalSize.expandedTo(QSize(1, 1));
    if (devicePixelRatio <= 0.0) {
        devicePixelRatio = 1.0;
    }
    if (devicePixelRatio != ratio_) {
        // Another screen: redraw the picture at the new density, same logical size.
        const QImage old = image_;
        const QSize logicalExtent = (QSizeF(old.size()) / ratio_).toSize();
        ratio_ = devicePixelRatio;
        image_ = QImage();
        growImage(deviceSizeOf(logicalExtent, ratio_));
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(logicalExtent)), old);
        setPenWidth(penWidth_);
    }
    client_ = logicalSize;
    growImage(deviceSizeOf(client_, ratio_));
    updateMapping();
}

void ImageSurface::growImage(QSize deviceSize) {
    if (!image_.isNull() && image_.width() >= deviceSize.width() &&
        image_.height() >= deviceSize.height()) {
        return;
    }
    const QSize size = image_.isNull() ? deviceSize : deviceSize.expandedTo(image_.size());
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(QColor(background_.red, background_.green, background_.blue));
    if (!image_.isNull()) {
        QPainter painter(&grown);
        image_.setDevicePixelRatio(1.0);
        painter.drawImage(QPoint(0, 0), image_);
    }
    grown.setDevicePixelRatio(ratio_);
    image_ = std::move(grown);
    view_ = PixelView{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                      image_.height(), image_.bytesPerLine() / 4};
}

void ImageSurface::updateMapping() {
    const QSize device = deviceSizeOf(client_, ratio_);
    xFactor_ = scale_.xFactor(device.width());
    yFactor_ = scale_.yFactor(device.height());
}

void ImageSurface::setScale(float width, float height) {
    scale_ = UserScale(width, height);
    updateMapping();
}

void ImageSurface::setPenWidth(int pixels) {
    penWidth_ = std::max(1, pixels);
    const int diameter = std::max(1, static_cast<int>(std::lround(penWidth_ * ratio_)));
    if (!stamp_ || stamp_->diameter() != diameter) {
        std::swap(stamp_, spareStamp_);
        if (!stamp_ || stamp_->diameter() != diameter) {
            stamp_.emplace(diameter);
        }
    }
}

void ImageSurface::line(float x1, float y1, float x2, float y2, Rgb colour) {
    changed();
    QPainter painter(&image_);
    QPen pen(QColor(colour.red, colour.green, colour.blue));
    pen.setWidthF(penWidth_);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Logical coordinates: the image carries the device pixel ratio.
    const double fx = xFactor_ / ratio_;
    const double fy = yFactor_ / ratio_;
    painter.drawLine(QPointF(x1 * fx, y1 * fy), QPointF(x2 * fx, y2 * fy));
}

void ImageSurface::clear() {
    changed();
    image_.fill(QColor(background_.red, background_.green, background_.blue));
}

}  // namespace platform
