// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_surface.h"

#include <QPainter>

namespace platform {

namespace {
// Keeps the pixels of a drawing in step with its window's size and density. setClientArea carries
// the picture over to a new ratio, then growImage makes room for the area; whenever growImage
// replaces the image it hands target_ a view of the new pixels.
QSize deviceSizeOf(QSize logical, double ratio) {
    return QSize(PixelTarget::devicePixels(logical.width(), ratio),
                 PixelTarget::devicePixels(logical.height(), ratio));
}
}  // namespace

ImageSurface::ImageSurface(Rgb background) : target_(background) {
    growImage(QSize(1, 1));
}

void ImageSurface::setClientArea(QSize logicalSize, double devicePixelRatio) {
    logicalSize = logicalSize.expandedTo(QSize(1, 1));
    if (devicePixelRatio <= 0.0) {
        devicePixelRatio = 1.0;
    }
    const double ratio = target_.devicePixelRatio();
    if (devicePixelRatio != ratio) {
        // Another screen: redraw the picture at the new density, same logical size.
        const QImage old = image_;
        // Back to logical size: 1500 x 900 pixels at ratio 1.5 are 1000 x 600, beyond the client
        // area too.
        const QSize logicalExtent = (QSizeF(old.size()) / ratio).toSize();
        // A null image makes growImage allocate afresh; otherwise a lower ratio would keep the
        // larger old image.
        image_ = QImage();
        target_.setClientArea(logicalSize.width(), logicalSize.height(), devicePixelRatio);
        growImage(deviceSizeOf(logicalExtent, devicePixelRatio));
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(logicalExtent)), old);
    }
    target_.setClientArea(logicalSize.width(), logicalSize.height(), devicePixelRatio);
    growImage(deviceSizeOf(logicalSize, devicePixelRatio));
}

void ImageSurface::growImage(QSize deviceSize) {
    if (!image_.isNull() && image_.width() >= deviceSize.width() &&
        image_.height() >= deviceSize.height()) {
        return;
    }
    // Neither side shrinks: 800 x 600 asked for 1000 x 500 becomes 1000 x 600.
    const QSize size = image_.isNull() ? deviceSize : deviceSize.expandedTo(image_.size());
    QImage grown(size, QImage::Format_RGB32);
    const Rgb paper = target_.background();
    grown.fill(QColor(paper.red, paper.green, paper.blue));
    if (!image_.isNull()) {
        QPainter painter(&grown);
        // Both images are at ratio 1 here, so pixels are copied one to one.
        image_.setDevicePixelRatio(1.0);
        painter.drawImage(QPoint(0, 0), image_);
    }
    grown.setDevicePixelRatio(target_.devicePixelRatio());
    image_ = std::move(grown);
    target_.setPixels(PixelView{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                                image_.height(), image_.bytesPerLine() / 4});
}

}  // namespace platform
