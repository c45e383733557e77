// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "platform/drawing/picture.h"

class QFile;
class QImage;
class QIODevice;
class QPrinter;

namespace platform {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (any case), if any.
std::optional<PictureFormat> pictureFormatFor(const QString& fileName);
QString extensionOf(PictureFormat format);

// The exact pixels, as a PNG.
bool writePng(QIODevice& device, const QImage& pixels);
// The picture as an SVG drawing or a one-page PDF document of the frame's
// size: one logical pixel is one CSS pixel (1/96 inch).
void writeSvg(QIODevice& device, const Picture& picture);
void writePdf(QIODevice& device, const Picture& picture);

// The bytes `write` puts on a device, or nothing if it reports a failure.
std::optional<QByteArray> bytesOf(const std::function<bool(QIODevice&)>& write);

// Writes the file whole or not at all: a temporary file beside it replaces
// it only once every byte is written. An empty string on success; otherwise
// what went wrong, in Italian, and any file of that name is left as it was.
QString saveWhole(const QString& path, const QByteArray& contents);
// The same for a file that `write` makes: it gets a new, open temporary
// file beside the target, and may close it and let another writer (a printer
// printing to a file) write its name, as long as it leaves it open again
// with every byte in it. Every message begins with `prefix` ("L'immagine non
// è stata salvata: ").
QString replaceWhole(const QString& path, const std::function<bool(QFile& temporary)>& write,
                     const QString& prefix);

// Prints the picture on one page, as large as the page allows, its frame
// shown `heightPerWidth` times as high as wide whatever the shape of the
// frame; dots and lines grow with the picture. False when the printer took
// nothing or failed to finish the page.
bool printPicture(QPrinter& printer, const Picture& picture, double heightPerWidth);

// Runs `print` (which paints the job and says whether the printer took it
// whole). A printer that prints to a file writes it beside the one chosen,
// which it replaces only once whole, as a save does; every message then
// begins with `prefix`. A printer that took nothing gets `refused`.
QString printWhole(QPrinter& printer, const std::function<bool(QPrinter&)>& print,
                   const QString& prefix, const QString& refused);

}  // namespace platform
