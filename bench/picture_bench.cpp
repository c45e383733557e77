// SPDX-License-Identifier: GPL-3.0-or-later
// The plot window's picture out of the window, at 1920 x 1080 with the seven
// reference plots on it (or the first alone): the copy to the clipboard, the
// PNG, SVG and PDF files (with their sizes) and a print to a PDF file.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "offscreen_main.h"
#include "platform/widgets/image_surface.h"
#include "plot/window/picture_actions.h"
#include "plot/core/plot_record.h"
#include "reference_plots.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A window of the benchmark's size with the first `plots` reference plots
// drawn on it and recorded, as the plot window does.
struct PlotWindow {
    // Takes 1 to 7 for `plots`, since kReferencePlots has seven entries and the loop indexes it
    // unchecked. The surface gets its size before the first replay, and that size matches the area
    // stored with each recorded plot.
    explicit PlotWindow(int plots) : surface(platform::kWhite) {
        window.resize(kWidth, kHeight);
        surface.setClientArea(QSize(kWidth, kHeight), 1.0);
        // Goes up by one per plot, so that each is recorded with its own value: with seven plots
        // they get 0 to 6.
        std::int16_t Miocolor = 0;
        for (int i = 0; i < plots; ++i) {
            const Reference& ref = kReferencePlots[i];
            const plot::RecordedPlot recorded{
                ref.cells, ref.Incr, ref.Codip, Miocolor, {kWidth, kHeight, 1.0}};
            // The same recorded plot goes into the record and onto the surface, so that the two
            // describe one picture; BM_VectorPicture later replays the record to count its dots.
            record.add(recorded);
            plot::replayPlot(recorded, surface);
            Miocolor = static_cast<std::int16_t>(Miocolor + 1);
        }
        actions =
            std::make_unique<plot::PictureActions>(window, surface, record, [] { return 0.7; });
    }
    QWidget window;
    platform::ImageSurface surface;
    plot::PlotRecord record;
    // Declared last, so it is destroyed first, while the window, surface and record it was built
    // with still exist.
    std::unique_ptr<plot::PictureActions> actions;
};

// The first call builds both windows, whichever is asked for. The benchmarks call this before
// their timed loops, so the drawing is not in the times. Any count other than 1 gives the seven
// plots.
PlotWindow& windowWith(int plots) {
    static PlotWindow one(1);
    static PlotWindow seven(7);
    return plots == 1 ? one : seven;
}

// Made at the first call and shared by the save and print benchmarks; the directory and its files
// are removed when the program exits.
QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

void BM_CopyImage(benchmark::State& state) {
    PlotWindow& w = windowWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.actions->copyImage();
        benchmark::DoNotOptimize(QGuiApplication::clipboard());
    }
}
BENCHMARK(BM_CopyImage)->Arg(7)->Unit(benchmark::kMillisecond);

// Each iteration writes to the same path, so the size read after the loop is that of one file, not
// a sum. An empty `failure` counts as success, and it holds the last iteration's result.
void saveBenchmark(benchmark::State& state, const char* extension) {
    PlotWindow& w = windowWith(static_cast<int>(state.range(0)));
    const QString path = scratch().filePath(QStringLiteral("bench.") + QLatin1String(extension));
    QString failure;
    for (auto _ : state) {
        failure = w.actions->saveTo(path);
    }
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
    }
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(path).size());
}
void BM_SavePng(benchmark::State& state) {
    saveBenchmark(state, "png");
}
void BM_SaveSvg(benchmark::State& state) {
    saveBenchmark(state, "svg");
}
void BM_SavePdf(benchmark::State& state) {
    saveBenchmark(state, "pdf");
}
BENCHMARK(BM_SavePng)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSvg)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePdf)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State& state) {
    PlotWindow& w = windowWith(static_cast<int>(state.range(0)));
    const QString path = scratch().filePath(QStringLiteral("print.pdf"));
    for (auto _ : state) {
        // A new printer for each iteration, so its set-up is part of the time.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(QPageLayout::Landscape);
        w.actions->printTo(printer);
    }
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_PrintToPdf)->Arg(7)->Unit(benchmark::kMillisecond);

// How many of the dots the vector files leave out as hidden.
void BM_VectorPicture(benchmark::State& state) {
    PlotWindow& w = windowWith(static_cast<int>(state.range(0)));
    std::size_t marks = 0;
    for (auto _ : state) {
        marks = w.actions->picture().marks.size();
    }
    std::size_t drawn = 0;
    for (const plot::RecordedPlot& p : w.record.plots()) {
        // A fresh picture for each plot, because the sizes are summed: plots of 10 and 20 marks
        // give 30, where a shared picture would give 10 + 30 = 40.
        platform::Picture all;
        platform::PictureTarget target(all, p.area);
        plot::replayPlot(p, target);
        drawn += all.marks.size();
    }
    state.counters["marks_drawn"] = static_cast<double>(drawn);
    state.counters["marks_kept"] = static_cast<double>(marks);
}
BENCHMARK(BM_VectorPicture)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

// QApplication, not QGuiApplication, because PlotWindow holds a QWidget.
int main(int argc, char** argv) {
    return runBenchmarksOffscreen<QApplication>(argc, argv);
}
