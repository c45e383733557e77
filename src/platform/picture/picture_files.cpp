#include "picture_files.h"

#include <sys/stat.h>
#include <unistd.h>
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
#include <QSaveFile>
#include <QSvgGenerator>

#include <cerrno>
#include <cmath>
#include <cstdio>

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

QString notSaved(const QString& why) {
    return QStringLiteral("L'immagine non è stata salvata: ") + why;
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
// user's terms, or an empty string when nothing is in the way.
QString obstacleTo(const QString& target) {
    const QFileInfo file(target);
    if (file.isDir()) {
        return notSaved(QStringLiteral("«%1» è una cartella, non un file.").arg(shown(target)));
    }
    if (file.exists() && !file.isWritable()) {
        return notSaved(QStringLiteral("il file «%1» è di sola lettura.").arg(shown(target)));
    }
    // The folder, and when it is missing the nearest part of its path that
    // is there, tell which is wrong.
    const QString folder = file.absolutePath();
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) == 0) {
        return S_ISDIR(status.st_mode)
                   ? QString()
                   : notSaved(
                         QStringLiteral("«%1» è un file, non una cartella.").arg(shown(folder)));
    }
    if (errno == ENOENT) {
        return notSaved(QStringLiteral("la cartella «%1» non esiste.").arg(shown(folder)));
    }
    if (errno == ENOTDIR) {
        QString reached = folder;
        while (::stat(QFile::encodeName(reached).constData(), &status) != 0 &&
               QFileInfo(reached).absolutePath() != reached) {
            reached = QFileInfo(reached).absolutePath();
        }
        return notSaved(QStringLiteral("«%1» è un file, non una cartella.").arg(shown(reached)));
    }
    return QString();  // no way in: opening the file tells
}

// The longest file name the folder's file system takes, in bytes.
qint64 longestName(const QString& folder) {
    const long most = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return most > 0 ? most : 255;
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
    return file.flush();
}

QString writeFailure(const QFileDevice& file, const QString& target) {
    if (file.error() == QFileDevice::ResourceError) {
        return notSaved(QStringLiteral("il disco è pieno."));
    }
    return notSaved(QStringLiteral("errore di scrittura del file «%1».").arg(shown(target)));
}

QString cannotWriteIn(const QString& target) {
    return notSaved(
        QStringLiteral("non si può scrivere nella cartella «%1».").arg(folderOf(target)));
}

// Qt's own atomic save, through a temporary file named after the target.
QString saveThroughTemporaryFile(const QString& target, const QByteArray& contents) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return cannotWriteIn(target);
    }
    if (!writeAll(file, contents) || !file.commit()) {
        const QString failure = writeFailure(file, target);
        file.cancelWriting();
        return failure;
    }
    return QString();
}

// The same for a name too long to take the seven characters a temporary
// name adds: the file is written whole under a short name beside it, then
// renamed over it in one step.
QString saveUnderShortName(const QString& target, const QByteArray& contents) {
    const QDir folder = QFileInfo(target).absoluteDir();
    QFile file;
    for (int attempt = 0;; ++attempt) {
        file.setFileName(folder.filePath(
            QStringLiteral(".paraboloide-%1")
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            break;
        }
        if (!file.exists() || attempt == 16) {
            return cannotWriteIn(target);
        }
    }
    QString failure;
    if (!writeAll(file, contents) || ::fsync(file.handle()) != 0) {
        failure = writeFailure(file, target);
    }
    if (failure.isEmpty() && QFileInfo::exists(target)) {
        file.setPermissions(QFileInfo(target).permissions());
    }
    file.close();
    if (failure.isEmpty() && std::rename(QFile::encodeName(file.fileName()).constData(),
                                         QFile::encodeName(target).constData()) != 0) {
        failure = writeFailure(file, target);
    }
    if (!failure.isEmpty()) {
        file.remove();
    }
    return failure;
}

}  // namespace

QString saveWhole(const QString& path, const QByteArray& contents) {
    const QString target = followLinks(path);
    if (const QString obstacle = obstacleTo(target); !obstacle.isEmpty()) {
        return obstacle;
    }
    const qint64 nameBytes = QFile::encodeName(QFileInfo(target).fileName()).size();
    const qint64 most = longestName(QFileInfo(target).absolutePath());
    if (nameBytes > most) {
        return notSaved(
            QStringLiteral("il nome del file è troppo lungo (al massimo %1 byte).").arg(most));
    }
    // Qt's temporary name is the file's own followed by a dot and six letters.
    constexpr qint64 kTemporarySuffix = 7;
    if (nameBytes + kTemporarySuffix > most) {
        return saveUnderShortName(target, contents);
    }
    return saveThroughTemporaryFile(target, contents);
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

}  // namespace platform
