// SPDX-License-Identifier: GPL-3.0-or-later
#include "tactile_print.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

#include "picture_actions.h"
#include "platform/picture/picture_files.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/number_text.h"

namespace plot {

namespace {
// Printers give their resolution in dots per inch, so dividing by this turns it into dots per
// millimetre: 600 dpi makes about 23.6.
constexpr double kMmPerInch = 25.4;

QPointF at(SheetPoint point, double dotsPerMm) {
    return {point.x * dotsPerMm, point.y * dotsPerMm};
}

// Needs at least one point, since the first is read unchecked; paintSheet leaves out lines without
// points.
void paintLine(QPainter& painter, const SheetLine& line, double dotsPerMm) {
    QPen pen(Qt::black, line.width * dotsPerMm);
    if (line.dashed) {
        // The pattern is in pen widths.
        const double dash = sheet::kFrameDash / line.width;
        // Dash and gap are equal, and dividing by the width keeps them the same length in
        // millimetres for any pen: a 3 mm dash with a 0.5 mm pen is 6 pen widths.
        pen.setDashPattern({dash, dash});
        // Any other cap would stretch each dash by half a pen width at both ends and narrow the
        // gaps.
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setCapStyle(line.style == LineStyle::Curve ? Qt::RoundCap : Qt::FlatCap);
    }
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // One path for the whole line, so that corners get the round join and dashes run on across
    // them.
    QPainterPath path;
    path.moveTo(at(line.points.front(), dotsPerMm));
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        path.lineTo(at(line.points[i], dotsPerMm));
    }
    if (line.closed) {
        path.closeSubpath();
    }
    painter.drawPath(path);
}

void paintBraille(QPainter& painter, const BrailleLine& line, double dotsPerMm) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double radius = sheet::kDotDiameter / 2 * dotsPerMm;
    for (std::size_t cell = 0; cell < line.cells.size(); ++cell) {
        for (int dot = 1; dot <= 6; ++dot) {
            // Dot 1 is the lowest bit and dot 6 the sixth: a cell of value 5 has bits 0 and 2 set
            // and raises dots 1 and 3.
            if (line.cells[cell] & (1 << (dot - 1))) {
                painter.drawEllipse(at(dotCentre(line, cell, dot), dotsPerMm), radius, radius);
            }
        }
    }
}
}  // namespace

SheetFacts sheetFactsOf(const RecordedPlot& plot) {
    SheetFacts facts;
    facts.elliptic = plot.Codip == 1;
    facts.q = plot.cells.PQ;
    facts.m = plot.cells.PM;
    facts.p = plot.cells.PP;
    facts.qText = platform::numberToText(facts.q).toStdString();
    facts.mText = platform::numberToText(facts.m).toStdString();
    facts.pText = platform::numberToText(facts.p).toStdString();
    return facts;
}

void paintSheet(QPainter& painter, const TactileSheet& sheet, double dotsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const SheetLine& line : sheet.lines) {
        if (!line.points.empty()) {
            paintLine(painter, line, dotsPerMm);
        }
    }
    QFont font(QStringLiteral("Liberation Sans"));
    // Dividing the wanted capital height by the capitals' share of the em gives the em size. It is
    // cut to whole pixels and kept at 1 or more, because QFont refuses a pixel size of zero.
    font.setPixelSize(
        std::max(1, static_cast<int>(sheet::kInkHeight / sheet::kInkCapHeightPerEm * dotsPerMm)));
    painter.setFont(font);
    for (const BrailleLine& line : sheet.braille) {
        paintBraille(painter, line, dotsPerMm);
        // paintBraille leaves the painter without a pen, and text drawn so would not appear; the
        // pen is set again for each line.
        painter.setPen(Qt::black);
        painter.drawText(at(line.ink, dotsPerMm), QString::fromStdString(line.text));
    }
    painter.restore();
}

bool printSheet(QPrinter& printer, const TactileSheet& sheet) {
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return false;
    }
    // From the paper's corner (the printer is set to the full page); a
    // smaller paper takes the sheet smaller, a larger one as it is.
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const double dotsPerMm = printer.resolution() / kMmPerInch;
    // The tighter direction decides for both, so the sheet keeps its proportions: a page 297 mm
    // high on paper 210 mm high is scaled by about 0.71. The 1.0 stops it from growing.
    const double fit = std::min({1.0, paper.width() / (sheet::kPageWidth * dotsPerMm),
                                 paper.height() / (sheet::kPageHeight * dotsPerMm)});
    paintSheet(painter, sheet, dotsPerMm * fit);
    // The job is handed over, or its file written, when the painter ends.
    return painter.end();
}

namespace {
const QString& notPrinted() {
    static const QString prefix = QStringLiteral("Il foglio in rilievo non è stato stampato: ");
    return prefix;
}
}  // namespace

QString brailleFailureText(BrailleFailure failure) {
    switch (failure) {
        case BrailleFailure::TableNotLoaded:
            // arg() binds before the plus, so it fills in only this literal and not the prefix.
            return notPrinted() + QStringLiteral(
                                      "non è stato possibile caricare la tavola braille «%1» "
                                      "(del pacchetto liblouis-data).")
                                      .arg(QString::fromUtf8(BrailleTranslator::tableName()));
        case BrailleFailure::TextTooLong:
            break;
    }
    return notPrinted() +
           QStringLiteral("una scritta è troppo lunga per essere scritta in braille.");
}

TactilePrint::TactilePrint(QWidget& window, const PlotRecord& record)
    : QObject(&window), window_(window), record_(record) {}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
TactilePrint::~TactilePrint() = default;

// Unlike print(), this neither clears nor checks the translator's failures; a caller finds them
// through braille().
std::optional<TactileSheet> TactilePrint::sheet() const {
    if (record_.empty()) {
        return std::nullopt;
    }
    return buildSheet(sheetFactsOf(record_.plots().back()), braille_);
}

QPrinter& TactilePrint::printer() {
    // The defaults are set only on creation, so what the user picks in the dialog lasts until the
    // next print.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(QPageLayout::Portrait);
        // Puts the painter's origin at the paper's corner instead of inside the margins, as
        // printSheet's measurements assume.
        printer_->setFullPage(true);
        printer_->setDocName(QStringLiteral("Paraboloide in rilievo"));
    }
    return *printer_;
}

QString TactilePrint::printTo(QPrinter& printer, const TactileSheet& sheet) const {
    // The drawing goes to the printer handed to the callback, not to the outer one.
    return platform::printWhole(
        printer, [&sheet](QPrinter& to) { return printSheet(to, sheet); }, notPrinted(),
        notPrinted() + QStringLiteral("non è stato possibile inviarlo alla stampante."));
}

void TactilePrint::print() {
    if (record_.empty()) {
        platform::showMessage(&window_,
                              QStringLiteral("Non c'è nessun grafico da stampare in rilievo: "
                                             "la finestra del grafico è vuota."));
        return;
    }
    // Taken once, before the dialog, so that the sheet and its spoken description rest on the same
    // plot.
    const SheetFacts facts = sheetFactsOf(record_.plots().back());
    // Failures are kept from sheet to sheet, so an old one would otherwise stop this print too.
    braille_.forgetFailures();
    const TactileSheet tactileSheet = buildSheet(facts, braille_);
    // A sheet without its braille is no sheet for its reader.
    if (const std::optional<BrailleFailure> failure = braille_.failure()) {
        platform::showMessage(&window_, brailleFailureText(*failure));
        return;
    }
    // This call to printer() creates the printer if need be; the uses of printer_ below rely on
    // it.
    QPrintDialog dialog(&printer(), &window_);
    dialog.setWindowTitle(QStringLiteral("Stampa in rilievo"));
    nameBrowseButton(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString failure = printTo(*printer_, tactileSheet);
    if (!failure.isEmpty()) {
        platform::showMessage(&window_, failure);
        return;
    }
    // Said once the dialog has closed, or its own words would replace it.
    const QString file = printer_->outputFileName();
    // An empty file name means that the job went to a real printer.
    const QString done = file.isEmpty()
                             ? QStringLiteral("Foglio in rilievo inviato alla stampante «%1».")
                                   .arg(printer_->printerName())
                             : QStringLiteral("Foglio in rilievo stampato nel file «%1».")
                                   .arg(QDir::toNativeSeparators(file));
    emit announced(done + QLatin1Char(' ') +
                   QString::fromStdString(sheetDescription(facts, tactileSheet)));
}

}  // namespace plot
