/*
 * Writes a picture as PNG, SVG or PDF, saves bytes to disk and prints on one page. The format
 * writers take any QIODevice, so bytesOf can collect their output in memory and saveWhole can then
 * put it on disk in one replacement. SVG, PDF and print share paintPicture and differ in the
 * target rectangle and dot style they pass. Failures come back as false, an empty optional or a
 * message, depending on the function.
 */
#include "picture_files.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

#include "picture_painter.h"

namespace platform {

namespace {
constexpr int kCssPixelsPerInch = 96;
const char* const kTitle = "Paraboloide";

QString folderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}
}  // namespace

std::optional<PictureFormat> pictureFormatFor(const QString& fileName) {
    // Only what follows the last dot counts: "a.b.PNG" gives "png", and a name without a dot gives
    // an empty suffix and so no format.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        return PictureFormat::Png;
    }
    if (suffix == QLatin1String("svg")) {
        return PictureFormat::Svg;
    }
    if (suffix == QLatin1String("pdf")) {
        return PictureFormat::Pdf;
    }
    return std::nullopt;
}

QString extensionOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return QStringLiteral("png");
        case PictureFormat::Svg:
            return QStringLiteral("svg");
        case PictureFormat::Pdf:
            break;
    }
    return QStringLiteral("pdf");
}

bool writePng(QIODevice& device, const QImage& pixels) {
    QImageWriter writer(&device, "png");
    return writer.write(pixels);
}

void writeSvg(QIODevice& device, const Picture& picture) {
    const QSize size(picture.area.width, picture.area.height);
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setResolution(kCssPixelsPerInch);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromUtf8(kTitle));
    svg.setDescription(QStringLiteral("Grafico del paraboloide"));
    // Declared after the generator, the painter is destroyed first and so ends the drawing while
    // the generator and its device still exist. The same order matters in writePdf.
    QPainter painter(&svg);
    paintPicture(painter, picture, QRectF(QPointF(0, 0), QSizeF(size)), DotStyle::Circles);
}

void writePdf(QIODevice& device, const Picture& picture) {
    const QSizeF size(picture.area.width, picture.area.height);
    QPdfWriter pdf(&device);
    pdf.setTitle(QString::fromUtf8(kTitle));
    pdf.setCreator(QString::fromUtf8(kTitle));
    pdf.setResolution(kCssPixelsPerInch);
    // A page is a whole number of points: the picture takes its top-left
    // corner, at its own size, and the page ends within a point after it.
    const QSize points(static_cast<int>(std::ceil(size.width() * 72.0 / kCssPixelsPerInch)),
                       static_cast<int>(std::ceil(size.height() * 72.0 / kCssPixelsPerInch)));
    // At 96 pixels and 72 points an inch, 500 pixels make exactly 375 points, while 501 make
    // 375.75 and get a page of 376. ExactMatch keeps Qt from swapping this for a standard paper
    // size that is merely close. Size and margins must be set before the painter starts the first
    // page.
    pdf.setPageSize(QPageSize(points, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    paintPicture(painter, picture, QRectF(QPointF(0, 0), size), DotStyle::RoundPoints);
}

std::optional<QByteArray> bytesOf(const std::function<bool(QIODevice&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Bytes written before a failure are dropped with the buffer, so a caller gets complete output
    // or none.
    if (!write(buffer)) {
        return std::nullopt;
    }
    buffer.close();
    return bytes;
}

QString saveWhole(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral(
                   "L'immagine non è stata salvata: non si può scrivere nella "
                   "cartella «%1».")
            .arg(folderOf(path));
    }
    // A write can take fewer bytes than it was given (a file size limit, the
    // last blocks of a disk): go on until all are taken or one is refused.
    qint64 done = 0;
    while (done < contents.size()) {
        const qint64 taken = file.write(contents.constData() + done, contents.size() - done);
        // Zero counts as a refusal too; otherwise a device that takes nothing would keep the loop
        // running for ever.
        if (taken <= 0) {
            break;
        }
        done += taken;
    }
    const bool diskFull = file.error() == QFileDevice::ResourceError;
    // The commit, which puts the temporary file in the target's place, is tried only once all
    // bytes are taken. Empty contents skip the loop and commit an empty file.
    if (done < contents.size() || !file.commit()) {
        file.cancelWriting();
        if (diskFull) {
            return QStringLiteral("L'immagine non è stata salvata: il disco è pieno.");
        }
        return QStringLiteral(
                   "L'immagine non è stata salvata: errore di scrittura del file "
                   "«%1».")
            .arg(QDir::toNativeSeparators(path));
    }
    return QString();
}

bool printPicture(QPrinter& printer, const Picture& picture, double heightPerWidth) {
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return false;
    }
    // The painter's origin is the top-left corner of the printable area, in
    // printer dots, which are square.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Written as a negation so that NaN is caught along with zero and negative values; the frame's
    // own proportions are then used.
    if (!(heightPerWidth > 0)) {
        heightPerWidth = static_cast<double>(picture.area.height) / picture.area.width;
    }
    // The largest width at which the height still fits. On a page of 4000 by 6000 dots a ratio of
    // 2 gives min(4000, 3000) = 3000 wide and 6000 high, centred with 500 dots free on either
    // side. Only the page's size is used, because the painter's origin already lies inside the
    // margins.
    const double width = std::min(page.width(), page.height() / heightPerWidth);
    const double height = width * heightPerWidth;
    const QRectF target((page.width() - width) / 2, (page.height() - height) / 2, width, height);
    paintPicture(painter, picture, target, DotStyle::RoundPoints);
    // The job is handed over, or its file written, when the painter ends.
    return painter.end();
}

}  // namespace platform
