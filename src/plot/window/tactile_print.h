// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

#include "plot/core/plot_record.h"
#include "plot/tactile/braille.h"
#include "plot/tactile/tactile_sheet.h"

class QPainter;
class QPrinter;
class QWidget;

namespace plot {

// The facts the sheet is drawn from: the record's last plot, its numbers
// written as the parameter window writes them.
SheetFacts sheetFactsOf(const RecordedPlot& plot);

// Paints the sheet with its page's top-left corner at the painter's origin,
// `dotsPerMm` device pixels to the millimetre: black on the white paper.
void paintSheet(QPainter& painter, const TactileSheet& sheet, double dotsPerMm);
// One page: the sheet at its size in millimetres, smaller only on a page
// smaller than A4. False when the printer took nothing or failed to finish.
bool printSheet(QPrinter& printer, const TactileSheet& sheet);
// Why a sheet is not printed when its braille failed, in Italian.
QString brailleFailureText(BrailleFailure failure);

// "Stampa in rilievo…": the last plot's sections on a sheet to read by
// touch, through the print dialog. A failure is told in a message box; once
// the dialog has closed on a print, the screen reader is told where it went
// and what the sheet holds.
class TactilePrint final : public QObject {
    Q_OBJECT

signals:
    // Through the plot window's one channel to the screen reader.
    void announced(const QString& text);

public:
    TactilePrint(QWidget& window, const PlotRecord& record);
    ~TactilePrint() override;

    // The sheet of the last plot (none on an empty window).
    std::optional<TactileSheet> sheet() const;
    void print();
    // Prints `sheet`: an empty string, or what went wrong in Italian. A print
    // to a file replaces the file only once it is whole.
    QString printTo(QPrinter& printer, const TactileSheet& sheet) const;
    // The braille the sheets are written with (its failures are kept).
    const BrailleTranslator& braille() const { return braille_; }
    // The session's printer for the sheet: A4 portrait until the user
    // chooses otherwise in the print dialog.
    QPrinter& printer();

private:
    QWidget& window_;
    const PlotRecord& record_;
    BrailleTranslator braille_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace plot
