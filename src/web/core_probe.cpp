// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the plot and calibration cores compute, bit for bit, so that
// the browser's build and the desktop's can be compared line by line.
//   core_probe plot Q M P ALFA BETA CODIP INCR   one line of hex per dot
//   core_probe cosines                           the cosines and sines the
//       windows take: grid angles, set-up angles every 0.01 degree from 0 to
//       360, the calibration circle's angles; "kind index hexbits" a line
//   core_probe sweep                             one line per plot of a sweep
//       of angles: "alfa beta codip fnv1a-of-the-dots"
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calibration/calibration.h"
#include "dot_record.h"

namespace {

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void printValue(const char* kind, long index, double value) {
    std::printf("%s %ld %016" PRIx64 "\n", kind, index, bitsOf(value));
}

int printPlot(char** argv) {
    const plot::PlotCells cells{std::atof(argv[0]), std::atof(argv[1]), std::atof(argv[2]),
                                std::atof(argv[3]), std::atof(argv[4])};
    const auto bytes = web::plotDotBytes(cells, std::atoi(argv[5]), std::atof(argv[6]));
    for (std::size_t i = 0; i < bytes.size(); i += 9) {
        for (std::size_t k = i; k < i + 9; ++k) {
            std::printf("%02x", bytes[k]);
        }
        std::printf("\n");
    }
    return 0;
}

int printCosines() {
    const float P1 = calibration::degreesToRadians();
    for (int angle = 0; angle <= 360; ++angle) {
        // The grid's product is single; the set-up's and the circle's double.
        printValue("grid", angle, std::cos(static_cast<double>(P1 * static_cast<float>(angle))));
    }
    for (long k = 0; k <= 36000; ++k) {
        const double degrees = k / 100.0;
        printValue("setup", k, std::cos(static_cast<double>(P1) * degrees));
    }
    long pass = 0;
    for (double i = 0; i <= 360; i += 0.1, ++pass) {
        printValue("circle-cos", pass, std::cos(P1 * i));
        printValue("circle-sin", pass, std::sin(P1 * i));
    }
    return 0;
}

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3u;
    }
    return hash;
}

int printSweep() {
    for (int alfa = 0; alfa <= 180; alfa += 3) {
        for (int beta = 0; beta <= 180; beta += 3) {
            for (int Codip : {1, 2}) {
                const plot::PlotCells cells{20, 10, 30, static_cast<double>(alfa),
                                            static_cast<double>(beta)};
                std::printf("%d %d %d %016" PRIx64 "\n", alfa, beta, Codip,
                            fnv1a(web::plotDotBytes(cells, Codip, 0.7)));
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "plot" && argc == 9) {
        return printPlot(argv + 2);
    }
    if (mode == "cosines") {
        return printCosines();
    }
    if (mode == "sweep") {
        return printSweep();
    }
    std::fprintf(stderr, "usage: core_probe plot Q M P ALFA BETA CODIP INCR | cosines | sweep\n");
    return 2;
}
