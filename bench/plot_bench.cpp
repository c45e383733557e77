// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one plot window activation: the sampling alone, the sampling with
// the dots stamped into a plain pixel buffer, the whole activation into the
// window's image (also as the window runs it, noting the dots it shows), the
// blit that repaints an uncovered window, and the memory a hundred
// accumulated plots add.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <fstream>
#include <vector>

#include "offscreen_main.h"
#include "platform/drawing/dot_raster.h"
#include "platform/widgets/image_surface.h"
#include "plot/core/dots_in_window.h"
#include "plot/core/surface_plot.h"

namespace {

constexpr int kWidth = 1920;  // device pixels of a maximized window
constexpr int kHeight = 1080;
constexpr double kIncr = 0.7;
constexpr plot::PlotCells kDefaults{20, 10, 30, 45, 45};
constexpr int kEllipse = 1;

// Draws nothing, but keeps the count and the last position of the dots, so
// that no dot can be optimised away. No running sum: a chain of additions
// through memory would cost more than the sampling it is there to measure.
class NullTarget final : public platform::DrawingTarget {
public:
    std::uint32_t dots = 0;
    float lastX = 0.0f, lastY = 0.0f;

    void setScale(float width, float height) override {
        width_ = width;
        height_ = height;
    }
    float scaleWidth() const override { return width_; }
    float scaleHeight() const override { return height_; }
    void setPenWidth(int) override {}
    void setPoint(float x, float y, platform::Rgb) override {
        ++dots;
        lastX = x;
        lastY = y;
    }
    void line(float, float, float, float, platform::Rgb) override {}
    void clear() override {}

private:
    float width_ = 1.0f;
    float height_ = 1.0f;
};

// A plain 1920 x 1080 pixel buffer with one precomputed stamp per pen width:
// the least a dot can cost.
class PixelTarget final : public platform::DrawingTarget {
public:
    PixelTarget()
        : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0xffffffffu),
          view_{pixels_.data(), kWidth, kHeight, kWidth},
          thin_(2),
          thick_(4),
          stamp_(&thin_) {}

    void setScale(float width, float height) override {
        width_ = width;
        height_ = height;
        xFactor_ = kWidth / double{width};
        yFactor_ = kHeight / double{height};
    }
    float scaleWidth() const override { return width_; }
    float scaleHeight() const override { return height_; }
    void setPenWidth(int pixels) override { stamp_ = pixels >= 4 ? &thick_ : &thin_; }
    void setPoint(float x, float y, platform::Rgb colour) override {
        stamp_->paint(view_, x * xFactor_, y * yFactor_, colour.argb());
    }
    void line(float, float, float, float, platform::Rgb) override {}
    void clear() override {}

    std::uint32_t pixel(int x, int y) const { return pixels_[y * kWidth + x]; }

private:
    std::vector<std::uint32_t> pixels_;
    platform::PixelView view_;
    platform::DotStamp thin_;
    platform::DotStamp thick_;
    const platform::DotStamp* stamp_;
    float width_ = 1.0f, height_ = 1.0f;
    double xFactor_ = 1.0, yFactor_ = 1.0;  // device pixels per user unit
};

platform::ImageSurface& windowImage() {
    static platform::ImageSurface surface(platform::kWhite);
    static const bool sized = [] {
        surface.setClientArea(QSize(kWidth, kHeight), 1.0);
        return true;
    }();
    (void)sized;
    return surface;
}

void BM_Sampling(benchmark::State& state) {
    NullTarget target;
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    for (auto _ : state) {
        plot.activate(kDefaults, kIncr, kEllipse, Miocolor, target);
        benchmark::DoNotOptimize(target.dots);
        benchmark::DoNotOptimize(target.lastX);
        benchmark::DoNotOptimize(target.lastY);
    }
}
BENCHMARK(BM_Sampling)->Unit(benchmark::kMillisecond);

void BM_SamplingAndRaster(benchmark::State& state) {
    PixelTarget target;
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    for (auto _ : state) {
        plot.activate(kDefaults, kIncr, kEllipse, Miocolor, target);
        benchmark::DoNotOptimize(target.pixel(1056, 500));
    }
}
BENCHMARK(BM_SamplingAndRaster)->Unit(benchmark::kMillisecond);

// The whole activation as the plot window runs it, the target's type known.
void BM_ActivationIntoImageSurface(benchmark::State& state) {
    platform::ImageSurface& surface = windowImage();
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    for (auto _ : state) {
        plot.activate(kDefaults, kIncr, kEllipse, Miocolor, surface);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(BM_ActivationIntoImageSurface)->Unit(benchmark::kMillisecond);

// The same as the plot window runs it, noting which dots land in the window
// for the screen reader.
void activateNotingShownDots(plot::SurfacePlot& plot, std::int16_t& Miocolor,
                             platform::ImageSurface& surface) {
    plot::DotsInWindow<platform::ImageSurface> target(surface);
    plot.activate(kDefaults, kIncr, kEllipse, Miocolor, target);
    benchmark::DoNotOptimize(target.ordinaryDotsShown());
    benchmark::DoNotOptimize(surface.image().constBits());
}

void BM_ActivationNotingShownDots(benchmark::State& state) {
    platform::ImageSurface& surface = windowImage();
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    for (auto _ : state) {
        activateNotingShownDots(plot, Miocolor, surface);
    }
}
BENCHMARK(BM_ActivationNotingShownDots)->Unit(benchmark::kMillisecond);

// The same through the virtual interface: the cost of not knowing the type.
void BM_ActivationThroughInterface(benchmark::State& state) {
    platform::DrawingTarget& surface = windowImage();
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    for (auto _ : state) {
        plot.activate(kDefaults, kIncr, kEllipse, Miocolor, surface);
        benchmark::DoNotOptimize(&surface);
    }
}
BENCHMARK(BM_ActivationThroughInterface)->Unit(benchmark::kMillisecond);

// Repainting an uncovered window: the whole image onto another, as a
// paintEvent does it.
void repaint(const QImage& image, QImage& screen) {
    QPainter painter(&screen);
    painter.drawImage(QPoint(0, 0), image);
    painter.end();
    benchmark::DoNotOptimize(screen.constBits());
}

void BM_Blit(benchmark::State& state) {
    const QImage& image = windowImage().image();
    QImage screen(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        repaint(image, screen);
    }
}
BENCHMARK(BM_Blit)->Unit(benchmark::kMillisecond);

// A plot as the user sees it on the desktop: the activation, then the
// window's repaint of the whole image, one after the other, as a click on
// AVANTI runs them (each leaves the caches as the other found them).
void BM_ActivationThenRepaint(benchmark::State& state) {
    platform::ImageSurface& surface = windowImage();
    const QImage& image = surface.image();
    QImage screen(kWidth, kHeight, QImage::Format_RGB32);
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    for (auto _ : state) {
        activateNotingShownDots(plot, Miocolor, surface);
        repaint(image, screen);
    }
}
BENCHMARK(BM_ActivationThenRepaint)->Unit(benchmark::kMillisecond);

// Resident memory of the process, in MiB.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A hundred plots piled up in one window image: the image has a fixed size,
// so they should add nothing.
void BM_HundredPlotsMemory(benchmark::State& state) {
    platform::ImageSurface surface(platform::kWhite);
    surface.setClientArea(QSize(kWidth, kHeight), 1.0);
    plot::SurfacePlot plot;
    std::int16_t Miocolor = 0;
    double growth = 0.0;
    for (auto _ : state) {
        const double before = residentMiB();
        for (int i = 0; i < 100; ++i) {
            plot.activate(kDefaults, kIncr, kEllipse, Miocolor, surface);
        }
        growth = residentMiB() - before;
    }
    state.counters["rss_growth_MiB"] = growth;
    state.counters["image_MiB"] = surface.image().sizeInBytes() / (1024.0 * 1024.0);
}
BENCHMARK(BM_HundredPlotsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
