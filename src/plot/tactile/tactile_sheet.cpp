// SPDX-License-Identifier: GPL-3.0-or-later
#include "tactile_sheet.h"

#include <algorithm>
#include <cmath>

#include "sheet_key.h"
#include "sheet_layout.h"

namespace plot {

namespace {
using namespace tactile;

// The frames of one row, side by side from `top`, the leftover width
// between them.
void placeRow(const std::vector<Planned>& frames, const std::vector<int>& row, double top,
              double unit, TactileSheet& out) {
    double total = 0.0;
    for (const int i : row) {
        total += frameWidthOf(frames[i].drawn);
    }
    const double content = kPageWidth - 2 * kMargin;
    // Frames that do not leave two blank cells between their captions (odd
    // values with long tick numbers) come closer, but not under kRowGap.
    const double gap = row.size() > 1
                           ? std::max(std::min(kFrameGap, kRowGap),
                                      (content - total) / static_cast<double>(row.size() - 1))
                           : 0.0;
    double left = row.size() > 1 ? kMargin : kMargin + (content - total) / 2;
    for (const int i : row) {
        const Planned& planned = frames[i];
        const Drawn& drawn = planned.drawn;
        const SheetRect box{left, top, left + frameWidthOf(drawn), top + frameHeightOf(drawn)};
        Content placed = drawn.content;
        const double dx = box.left + kFramePadding - drawn.bounds.left;
        const double dy = box.top + kFramePadding - drawn.bounds.top;
        shift(placed, dx, dy);
        out.frames.push_back({planned.section, box, dx, dy, planned.scale / unit, drawn.tickStep});
        out.lines.insert(out.lines.end(), placed.lines.begin(), placed.lines.end());
        out.lines.push_back(lineOf(LineStyle::Frame,
                                   {{box.left, box.top},
                                    {box.right, box.top},
                                    {box.right, box.bottom},
                                    {box.left, box.bottom}},
                                   true));
        out.braille.insert(out.braille.end(), placed.braille.begin(), placed.braille.end());
        left = box.right + gap;
    }
}

double placedKeyBottom(const TactileSheet& sheet) {
    double bottom = kMargin;
    for (std::size_t i = 0; i < sheet.keyLines; ++i) {
        bottom = std::max(
            {bottom, brailleBounds(sheet.braille[i]).bottom, inkBounds(sheet.braille[i]).bottom});
    }
    return bottom;
}

bool onThePage(const TactileSheet& sheet) {
    const SheetRect page{kMargin, kMargin, kPageWidth - kMargin, kPageHeight - kMargin};
    auto inside = [&](const SheetRect& box) {
        return box.left >= page.left - 1e-6 && box.right <= page.right + 1e-6 &&
               box.top >= page.top - 1e-6 && box.bottom <= page.bottom + 1e-6;
    };
    return std::all_of(sheet.frames.begin(), sheet.frames.end(),
                       [&](const SheetFrame& frame) { return inside(frame.box); });
}

// The sheet with its frames in the best of `candidates`.
TactileSheet sheetIn(const SheetFacts& facts, const std::vector<Rows>& candidates, CellCache& cells,
                     bool numbered = true) {
    const double unit = unitOf(facts);
    std::vector<Planned> frames = plannedFrames(facts, unit);
    for (Planned& planned : frames) {
        planned.numbered = numbered;
    }
    // The key's length depends on the frames' tick steps only through its
    // last lines: laid out below a key as long as those lines can make it
    // (a step of its own for each frame, with decimals), the frames move
    // down only when the final key is taller still.
    for (Planned& planned : frames) {
        planned.drawn.tickStep = 0.125 * static_cast<double>(&planned - frames.data() + 1);
    }
    TactileSheet out;
    double framesTop = placeKey(keyTexts(facts, frames, false), cells, out) + kKeyToFrames;
    Layout layout;
    for (int attempt = 0; attempt < 4; ++attempt) {
        frames = plannedFrames(facts, unit);
        for (Planned& planned : frames) {
            planned.numbered = numbered;
        }
        layout = layoutFrames(frames, candidates, framesTop, unit, cells);
        out = TactileSheet();
        const double keyBottom = placeKey(keyTexts(facts, frames, sharedScale(frames)), cells, out);
        if (keyBottom + kKeyToFrames <= framesTop + 1e-9) {
            break;
        }
        framesTop = keyBottom + kKeyToFrames;
    }

    // The rows from the key down, the paper left over shared out over,
    // between and under them.
    const std::vector<double> heights = rowHeights(layout, frames);
    double used = 0.0;
    for (const double height : heights) {
        used += height;
    }
    const double rows = static_cast<double>(layout.rows.size());
    const double closest = kSeparation + 0.5;  // frames short of paper come this close
    double top = placedKeyBottom(out) + kKeyToFrames;
    double spare = kPageHeight - kMargin - top - used - kRowGap * (rows - 1);
    if (spare < 0.0) {  // the frames drawn a little taller than planned
        const double lift = std::min(-spare, kKeyToFrames - closest);
        top -= lift;
        spare += lift;
    }
    const double band = std::max(spare, 0.0) / (rows + 1);
    const double rowGap =
        spare >= 0.0 || rows < 2 ? kRowGap : std::max(kRowGap + spare / (rows - 1), closest);
    double y = top + band;
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        placeRow(frames, layout.rows[r], y, unit, out);
        y += heights[r] + band + rowGap;
    }
    return out;
}
}  // namespace

TactileSheet buildSheet(const SheetFacts& facts, const BrailleTranslator& braille) {
    CellCache cells(braille);
    const std::vector<Rows> candidates = arrangements(facts.elliptic);
    TactileSheet sheet = sheetIn(facts, candidates, cells);
    // Where what surrounds the figures was misjudged (odd values, long tick
    // numbers), each arrangement in turn until one keeps to the page.
    // Numbers too long for any frame's room lose their place at the ticks.
    for (const bool numbered : {true, false}) {
        for (std::size_t i = 0; i < candidates.size() && !onThePage(sheet); ++i) {
            sheet = sheetIn(facts, {candidates[i]}, cells, numbered);
        }
    }
    return sheet;
}

}  // namespace plot
