// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Braille labels and their ink, placed clear of what a part of the sheet
// already holds.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sheet_geometry.h"
#include "sheet_metrics.h"

namespace plot::tactile {

// Braille, each text translated once.
class CellCache {
public:
    explicit CellCache(const BrailleTranslator& braille) : braille_(braille) {}
    const std::optional<std::vector<BrailleCell>>& of(const std::string& text) {
        auto found = cache_.find(text);
        if (found == cache_.end()) {
            found = cache_.emplace(text, braille_.translate(text)).first;
        }
        return found->second;
    }
    double width(const std::string& text) {
        const auto& cells = of(text);
        return cells ? cellsWidth(cells->size()) : 0.0;
    }

private:
    const BrailleTranslator& braille_;
    std::map<std::string, std::optional<std::vector<BrailleCell>>> cache_;
};

// What a part of the sheet holds so far, for the next label to keep clear of:
// its lines with their bounds, and its braille.
struct Content {
    std::vector<SheetLine> lines;
    std::vector<SheetRect> lineBoxes;
    std::vector<BrailleLine> braille;

    void add(SheetLine line) {
        lineBoxes.push_back(lineBounds(line));
        lines.push_back(std::move(line));
    }
    // Whether every line stands `gap` clear of `box`, edge to edge.
    bool linesClear(const SheetRect& box, double gap) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (rectGap(lineBoxes[i], box) < gap - kSlack &&
                lineToRect(lines[i], box) < gap - kSlack) {
                return false;
            }
        }
        return true;
    }
};

// The sides of a braille label its ink may take, in order of preference.
enum class Side { After, Under, Over, Before };
using Sides = std::vector<Side>;

// A braille label at the first of `corners` (top-left corners) where it and
// its ink, on one of `sides`, both stand clear. Returns whether it found room.
bool placeLabel(const std::string& text, const std::vector<SheetPoint>& corners, const Sides& sides,
                CellCache& cells, Content& content);

// A label over lines of at most `width`: its comma-separated phrases joined
// while they fit, a phrase too long word by word.
std::vector<std::string> wrapLabel(const std::string& text, double width, CellCache& cells);

// Lines of braille from (left, top) down, without ink. Returns the y under
// the last one's dots.
double stackBraille(const std::vector<std::string>& lines, double left, double top,
                    CellCache& cells, std::vector<BrailleLine>& out);

}  // namespace plot::tactile
