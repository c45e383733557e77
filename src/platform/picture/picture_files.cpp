// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <QRandomGenerator>
#include <QSvgGenerator>

#include <cmath>

#include "native_files.h"
#include "picture_painter.h"
#include "platform/drawing/program_title.h"
#include "platform/drawing/twips.h"

namespace platform {

namespace {
// Links followed to the file a save replaces before a loop is assumed.
constexpr int kMostLinksFollowed = 128;

QString folderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}
}  // namespace

std::optional<PictureFormat> pictureFormatFor(const QString& fileName) {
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

namespace {

// The picture's size in logical pixels, as far as the window shows it.
QSizeF shownSize(const Picture& picture) {
    const double ratio = picture.area.devicePixelRatio > 0 ? picture.area.devicePixelRatio : 1.0;
    return QSizeF(
        picture.shownDeviceWidth > 0 ? picture.shownDeviceWidth / ratio : picture.area.width,
        picture.shownDeviceHeight > 0 ? picture.shownDeviceHeight / ratio : picture.area.height);
}

QByteArray number(double value) {
    return QByteArray::number(value, 'g', 12);
}

// Qt gives the drawing's size in millimetres, to six digits: a
// reader then makes it a fraction of a pixel larger, one more row or column.
// The size in CSS pixels is exact.
void giveSizeInPixels(QByteArray& svg, QSizeF size) {
    const QByteArray opening("<svg width=\"");
    const qsizetype start = svg.indexOf(opening);
    const qsizetype end = start < 0 ? -1 : svg.indexOf('\n', start);
    if (end < 0) {
        return;
    }
    svg.replace(start, end - start,
                opening + number(size.width()) + "px\" height=\"" + number(size.height()) + "px\"");
}

// Qt makes a page a whole number of points, and a pixel is three quarters
// of one: the page box is written again round the picture's exact size, in
// no more bytes than before so that the offsets the file lists stay right.
// Qt places the drawing from the page's top edge, which stays where it is.
void giveExactPageBox(QByteArray& pdf, QSize wholePoints, QSizeF points) {
    const QByteArray written = "/MediaBox [0 0 " +
                               QByteArray::number(double(wholePoints.width()), 'f', 6) + ' ' +
                               QByteArray::number(double(wholePoints.height()), 'f', 6) + ']';
    const qsizetype at = pdf.lastIndexOf(written);
    if (at < 0) {
        return;
    }
    // To a thousandth of a point, rounded down: a reader rounds up to pixels.
    const auto thousandths = [](double value) { return std::floor(value * 1000 + 1e-6) / 1000; };
    const double top = wholePoints.height();
    const QByteArray exact = "/MediaBox [0 " +
                             QByteArray::number(top - thousandths(points.height()), 'f', 3) + ' ' +
                             QByteArray::number(thousandths(points.width()), 'f', 3) + ' ' +
                             QByteArray::number(top, 'f', 3) + ']';
    if (exact.size() <= written.size()) {
        pdf.replace(at, written.size(), exact.leftJustified(written.size(), ' '));
    }
}

}  // namespace

void writeSvg(QIODevice& device, const Picture& picture) {
    const QSizeF size = shownSize(picture);
    QByteArray svg;
    {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(kPixelsPerInch);
        generator.setSize(size.toSize());
        generator.setViewBox(QRectF(QPointF(0, 0), size));
        generator.setTitle(QString::fromUtf8(kProgramTitle));
        generator.setDescription(QStringLiteral("Grafico del paraboloide"));
        QPainter painter(&generator);
        paintPicture(painter, picture, QRectF(0, 0, picture.area.width, picture.area.height),
                     DotStyle::Circles);
    }
    giveSizeInPixels(svg, size);
    device.write(svg);
}

void writePdf(QIODevice& device, const Picture& picture) {
    const QSizeF size = shownSize(picture);
    const QSizeF points = size * kPointsPerInch / kPixelsPerInch;
    const QSize wholePoints(static_cast<int>(std::ceil(points.width())),
                            static_cast<int>(std::ceil(points.height())));
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromUtf8(kProgramTitle));
        writer.setCreator(QString::fromUtf8(kProgramTitle));
        writer.setResolution(kPixelsPerInch);
        writer.setPageSize(QPageSize(wholePoints, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        paintPicture(painter, picture, QRectF(0, 0, picture.area.width, picture.area.height),
                     DotStyle::RoundPoints);
    }
    giveExactPageBox(pdf, wholePoints, points);
    device.write(pdf);
}

std::optional<QByteArray> bytesOf(const std::function<bool(QIODevice&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer)) {
        return std::nullopt;
    }
    buffer.close();
    return bytes;
}

namespace {

const QString& savedPrefix() {
    static const QString prefix = QStringLiteral("L'immagine non è stata salvata: ");
    return prefix;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The file a save replaces: a symbolic link's target, as the editors do.
QString followLinks(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < kMostLinksFollowed && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.isSymLink() ? path : info.absoluteFilePath();
}

// What keeps the file from being written where it is asked, said in the
// user's terms after `prefix`, or an empty string when nothing is in the way.
QString obstacleTo(const QString& target, const QString& prefix) {
    const QFileInfo file(target);
    if (file.isDir()) {
        return prefix + QStringLiteral("«%1» è una cartella, non un file.").arg(shown(target));
    }
    // A file no one may write is read-only to the program, as to an editor,
    // even for a user (root) whom the system would let write it.
    constexpr QFile::Permissions kAnyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (file.exists() && (!file.isWritable() || !(file.permissions() & kAnyWrite))) {
        return prefix + QStringLiteral("il file «%1» è di sola lettura.").arg(shown(target));
    }
    // The folder, and when it is missing the nearest part of its path that
    // is there, tell which is wrong.
    const QString folder = file.absolutePath();
    switch (native::kindOf(folder)) {
        case native::PlaceKind::Folder:
        case native::PlaceKind::Unreachable:  // no way in: opening the file tells
            return QString();
        case native::PlaceKind::NotAFolder:
            return prefix + QStringLiteral("«%1» è un file, non una cartella.").arg(shown(folder));
        case native::PlaceKind::Missing:
            return prefix + QStringLiteral("la cartella «%1» non esiste.").arg(shown(folder));
        case native::PlaceKind::PathBlocked:
            break;
    }
    QString reached = folder;
    while (native::kindOf(reached) != native::PlaceKind::NotAFolder &&
           QFileInfo(reached).absolutePath() != reached) {
        reached = QFileInfo(reached).absolutePath();
    }
    return prefix + QStringLiteral("«%1» è un file, non una cartella.").arg(shown(reached));
}

// A write can take fewer bytes than it was given (a file size limit, the
// last blocks of a disk): goes on until all are taken or one is refused.
bool writeAll(QFileDevice& file, const QByteArray& contents) {
    qint64 done = 0;
    while (done < contents.size()) {
        const qint64 taken = file.write(contents.constData() + done, contents.size() - done);
        if (taken <= 0) {
            return false;
        }
        done += taken;
    }
    // Qt keeps the last bytes in its buffer: the sync to the disk flushes them.
    return true;
}

QString writeFailure(const QFileDevice& file, const QString& target, const QString& prefix) {
    if (file.error() == QFileDevice::ResourceError) {
        return prefix + QStringLiteral("il disco è pieno.");
    }
    return prefix + QStringLiteral("errore durante la scrittura del file «%1».").arg(shown(target));
}

// A new, empty file beside the target, under a name of its own that is
// short whatever the target's length (a name near the file system's limit
// leaves no room for a suffix).
bool openTemporaryBeside(const QString& target, QFile& file) {
    const QDir folder = QFileInfo(target).absoluteDir();
    constexpr int kTries = 16;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        file.setFileName(folder.filePath(
            QStringLiteral(".paraboloide-%1")
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return true;
        }
        if (!file.exists()) {
            return false;  // not a clash of names: the folder takes no file
        }
    }
    return false;
}

// A PDF file ends with "%%EOF" and at most a line end after it.
bool endsLikeAPdf(QFile& file) {
    constexpr qint64 kTail = 16;
    if (file.size() < kTail || !file.seek(file.size() - kTail)) {
        return false;
    }
    const bool whole = file.read(kTail).trimmed().endsWith("%%EOF");
    return file.seek(file.size()) && whole;
}

}  // namespace

QString replaceWhole(const QString& path, const std::function<bool(QFile& temporary)>& write,
                     const QString& prefix) {
    const QString target = followLinks(path);
    if (const QString obstacle = obstacleTo(target, prefix); !obstacle.isEmpty()) {
        return obstacle;
    }
    const qint64 nameBytes = QFile::encodeName(QFileInfo(target).fileName()).size();
    const qint64 most = native::longestName(QFileInfo(target).absolutePath());
    if (nameBytes > most) {
        return prefix +
               QStringLiteral("il nome del file è troppo lungo (al massimo %1 byte).").arg(most);
    }
    QFile file;
    if (!openTemporaryBeside(target, file)) {
        return prefix +
               QStringLiteral("non si può scrivere nella cartella «%1».").arg(folderOf(target));
    }
    QString failure;
    if (!write(file) || !file.isOpen() || !native::syncToDisk(file)) {
        failure = writeFailure(file, target, prefix);
    }
    if (failure.isEmpty() && QFileInfo::exists(target)) {
        file.setPermissions(QFileInfo(target).permissions());
    }
    file.close();
    if (failure.isEmpty() && !native::replaceFile(file.fileName(), target)) {
        failure = writeFailure(file, target, prefix);
    }
    if (!failure.isEmpty()) {
        file.remove();
    }
    return failure;
}

QString saveWhole(const QString& path, const QByteArray& contents) {
    return replaceWhole(
        path, [&contents](QFile& file) { return writeAll(file, contents); }, savedPrefix());
}

bool printPicture(QPrinter& printer, const Picture& picture, double heightPerWidth) {
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return false;
    }
    // The painter's origin is the top-left corner of the printable area, in
    // printer dots, which are square.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    if (!(heightPerWidth > 0)) {
        heightPerWidth = static_cast<double>(picture.area.height) / picture.area.width;
    }
    const double width = std::min(page.width(), page.height() / heightPerWidth);
    const double height = width * heightPerWidth;
    const QRectF target((page.width() - width) / 2, (page.height() - height) / 2, width, height);
    paintPicture(painter, picture, target, DotStyle::RoundPoints);
    // The job is handed over, or its file written, when the painter ends.
    return painter.end();
}

QString printWhole(QPrinter& printer, const std::function<bool(QPrinter&)>& print,
                   const QString& prefix, const QString& refused) {
    const QString chosen = printer.outputFileName();
    if (chosen.isEmpty()) {
        return print(printer) ? QString() : refused;
    }
    bool taken = true;
    const QString failure = replaceWhole(
        chosen,
        [&](QFile& temporary) {
            temporary.close();
            printer.setOutputFileName(temporary.fileName());
            taken = print(printer);
            printer.setOutputFileName(chosen);
            // The printer writes its file as its painter ends, and does not
            // say when a write failed: a PDF is whole when it ends with its
            // trailer. Open again for the sync to the disk.
            return taken && temporary.open(QIODevice::ReadWrite) && endsLikeAPdf(temporary);
        },
        prefix);
    return taken ? failure : refused;
}

}  // namespace platform
