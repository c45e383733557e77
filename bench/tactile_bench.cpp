// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet printed in relief for each of the seven reference plots of the
// picture benchmark as the last plot on the window: the sheet's geometry
// and braille alone, and the whole print to a PDF file.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include "offscreen_main.h"
#include "plot/window/tactile_print.h"
#include "reference_plots.h"

namespace {

plot::PlotRecord recordOf(int plot) {
    const Reference& ref = kReferencePlots[plot];
    plot::PlotRecord record;
    record.add({ref.cells, ref.Incr, ref.Codip, 0, {1920, 1080, 1.0}});
    return record;
}

void BM_TactileSheet(benchmark::State& state) {
    QWidget window;
    const plot::PlotRecord record = recordOf(static_cast<int>(state.range(0)));
    plot::TactilePrint tactile(window, record);
    std::size_t dots = 0;
    for (auto _ : state) {
        const std::optional<plot::TactileSheet> sheet = tactile.sheet();
        dots = sheet ? sheet->braille.size() : 0;
    }
    state.counters["braille_lines"] = static_cast<double>(dots);
}
BENCHMARK(BM_TactileSheet)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_TactilePrintToPdf(benchmark::State& state) {
    QWidget window;
    const plot::PlotRecord record = recordOf(static_cast<int>(state.range(0)));
    plot::TactilePrint tactile(window, record);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("rilievo.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        plot::printSheet(printer, *tactile.sheet());
    }
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_TactilePrintToPdf)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// What one print does once the dialog has closed: the sheet, its PDF and
// the sentence the screen reader is told.
void BM_TactilePrintAndDescribe(benchmark::State& state) {
    QWidget window;
    const plot::PlotRecord record = recordOf(static_cast<int>(state.range(0)));
    plot::TactilePrint tactile(window, record);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("rilievo.pdf"));
    std::size_t said = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const plot::TactileSheet sheet = *tactile.sheet();
        plot::printSheet(printer, sheet);
        said = plot::sheetDescription(plot::sheetFactsOf(record.plots().back()), sheet).size();
    }
    state.counters["sentence_bytes"] = static_cast<double>(said);
}
BENCHMARK(BM_TactilePrintAndDescribe)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksOffscreen<QApplication>(argc, argv);
}
