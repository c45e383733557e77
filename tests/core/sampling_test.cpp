// SPDX-License-Identifier: GPL-3.0-or-later
// The seven reference plots, dot for dot, with no Qt: how each sample of the
// 37 x 37 x 37 grid ends, and a SHA-256 digest of every dot in drawing order
// (x and y as little-endian singles, then 1 for a highlight, 0 otherwise).
#include <cstdint>
#include <cstring>
#include <string>

#include "check.h"
#include "platform/drawing/drawing_target.h"
#include "plot/core/surface_plot.h"
#include "sha256.h"

namespace {

// Takes both roles in a plot run: as the drawing target it counts and digests the dots, as the
// observer it counts the samples that gave no dot. The two sides must add up to the 50653 samples
// of the grid: in the second reference row, 9756 + 40515 + 124 + 258.
class Tally final : public platform::DrawingTarget, public plot::SampleObserver {
public:
    int dots = 0, highlights = 0, dNotPositive = 0, clippedM = 0, clippedN = 0, notFinite = 0;
    check::Sha256 digest;

    // The scale is kept only so that scaleWidth and scaleHeight give back what was last set;
    // setPoint digests x and y as they arrive, unscaled.
    void setScale(float width, float height) override { width_ = width, height_ = height; }
    float scaleWidth() const override { return width_; }
    float scaleHeight() const override { return height_; }
    void setPenWidth(int pixels) override { pen_ = pixels; }
    void setPoint(float x, float y, platform::Rgb) override {
        // A dot carries no highlight mark of its own: it counts as one when the last setPenWidth
        // call gave the highlight width. A pen change that came after its dot would alter both the
        // count and the digest.
        const bool highlight = pen_ == plot::SurfacePlot::kHighlightPenWidth;
        ++dots;
        highlights += highlight;
        add(x);
        add(y);
        const std::uint8_t flag = highlight ? 1 : 0;
        digest.add(&flag, 1);
    }
    // Lines, clearing and the colours of the dots leave the digest as it is, so a change to these
    // alone does not show here.
    void line(float, float, float, float, platform::Rgb) override {}
    void clear() override {}

    void skipped(std::int16_t, std::int16_t, std::int16_t, plot::SkipReason reason) override {
        switch (reason) {
            case plot::SkipReason::DNotPositive:
                ++dNotPositive;
                break;
            case plot::SkipReason::ClippedByM:
                ++clippedM;
                break;
            case plot::SkipReason::ClippedByN:
                ++clippedN;
                break;
            case plot::SkipReason::NotFinite:
                ++notFinite;
                break;
        }
    }

private:
    // Feeds the exact bit pattern, lowest byte first whatever the machine's own order: 1.0 is
    // 0x3F800000 and goes in as 00 00 80 3F. A difference in the last bit changes the digest, and
    // so does -0.0 in place of 0.0.
    void add(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
        digest.add(bytes, 4);
    }
    float width_ = 1.0f, height_ = 1.0f;
    int pen_ = 1;
};

}  // namespace

// Checks the hash on its own, so that a wrong digest in the reference plots points at the plot.
// SHA-256 works on blocks of 64 bytes: "abc" fits in one, while the 1000 letters fill fifteen and
// leave 40 bytes over.
CORE_TEST(digestsOfKnownBytes) {
    CHECK_EQ(check::sha256(""),
             std::string("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    CHECK_EQ(check::sha256("abc"),
             std::string("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    CHECK_EQ(check::sha256(std::string(1000, 'a')),
             std::string("41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"));
}

CORE_TEST(referencePlotsDotForDot) {
    const struct {
        const char* name;
        plot::PlotCells cells;
        int Codip;
        double Incr;
        int dots, highlights, dNotPositive, clippedM, clippedN, notFinite;
        // Needed besides the counts: the first and last rows agree in all six of them and differ
        // only in Incr, which the digest alone tells apart.
        const char* digest;
    } rows[] = {
        {"ellipse, alfa = beta = 45",
         {20, 10, 30, 45, 45},
         1,
         0.7,
         50653,
         2664,
         0,
         0,
         0,
         0,
         "5312f9b10df8e7c820ea514813630e42180138ac35fb69a3ca4dd506039648d7"},
        {"hyperbola, alfa = beta = 45",
         {20, 10, 30, 45, 45},
         2,
         0.7,
         9756,
         1332,
         40515,
         124,
         258,
         0,
         "f65a91c01ff13d36993f6780315c1122960b0476f28084ba4d10299e70b5c4b1"},
        {"ellipse, alfa = 30, beta = 60",
         {20, 10, 30, 30, 60},
         1,
         0.7,
         50653,
         2664,
         0,
         0,
         0,
         0,
         "d1869d4773093b25376f2b9fdb4b8637081a74713e91857b3a2379d68db2c371"},
        {"hyperbola, q = 10, m = 20",
         {10, 20, 30, 45, 45},
         2,
         0.7,
         39651,
         1369,
         10138,
         340,
         524,
         0,
         "659ca13961fc3e4156f67d1a7fa25cf7719b84f83879c33f6eec3d78465eb470"},
        {"hyperbola, q = m = 20",
         {20, 20, 30, 45, 45},
         2,
         0.7,
         21920,
         1332,
         26011,
         1140,
         1582,
         0,
         "e5960db55475c6419ceed954deed3432e863d9cbb052ae352e112d47f711816e"},
        {"ellipse, q = m = 0",
         {0, 0, 30, 45, 45},
         1,
         0.7,
         0,
         0,
         0,
         0,
         0,
         50653,
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"ellipse, Incr 0.75",
         {20, 10, 30, 45, 45},
         1,
         0.75,
         50653,
         2664,
         0,
         0,
         0,
         0,
         "68824847559c5ab533a8c5cabef94e2ef736eca31c64fc86baa25f1450de8284"},
    };
    for (const auto& r : rows) {
        const check::Row row(r.name);
        // A fresh tally for each row, as counts, pen width and digest carry on from one dot to the
        // next.
        Tally tally;
        plot::SurfacePlot surface;
        std::int16_t Miocolor = 0;
        surface.activate(r.cells, r.Incr, r.Codip, Miocolor, tally, &tally);
        CHECK_EQ(tally.dots, r.dots);
        CHECK_EQ(tally.highlights, r.highlights);
        CHECK_EQ(tally.dNotPositive, r.dNotPositive);
        CHECK_EQ(tally.clippedM, r.clippedM);
        CHECK_EQ(tally.clippedN, r.clippedN);
        CHECK_EQ(tally.notFinite, r.notFinite);
        CHECK_EQ(tally.digest.hex(), std::string(r.digest));
    }
}

CORE_TEST_MAIN()
