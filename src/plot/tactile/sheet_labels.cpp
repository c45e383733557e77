// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_labels.h"

#include <algorithm>

namespace plot::tactile {

namespace {
// Braille at `box` keeps its distance from every line, braille and ink, and
// from braille on its row two blank cells.
bool brailleFits(const Content& content, const SheetRect& box) {
    if (!content.linesClear(box, kSeparation)) {
        return false;
    }
    // Labels placed earlier are the only ones seen here, so the order in which labels are placed
    // decides which one has to give way.
    for (const BrailleLine& other : content.braille) {
        const SheetRect bounds = brailleBounds(other);
        if (rectGap(bounds, box) < kSeparation - kSlack ||
            rectGap(inkBounds(other), box) < kSeparation + kInkMargin - kSlack) {
            return false;
        }
        const bool oneRow = bounds.top < box.bottom && box.top < bounds.bottom;
        // At most one of the two differences is positive, the one on the side where the boxes
        // stand apart. They run from outer dot edge to outer dot edge, so adding a dot's diameter
        // gives the distance between dot centres that is held against the limit.
        const double apart = std::max(bounds.left - box.right, box.left - bounds.right);
        if (oneRow && apart + kDotDiameter < kLabelsOnOneRow - kSlack) {
            return false;
        }
    }
    return true;
}

// `ownBraille` comes separately because the label being placed is not in `content.braille` yet,
// and the loop below would miss it.
bool inkFits(const Content& content, const SheetRect& box, const SheetRect& ownBraille) {
    if (rectGap(ownBraille, box) < kSeparation + kInkMargin - kSlack) {
        return false;
    }
    if (!content.linesClear(box, kInkToLine)) {
        return false;
    }
    for (const BrailleLine& other : content.braille) {
        if (rectGap(brailleBounds(other), box) < kSeparation + kInkMargin - kSlack ||
            rectGap(inkBounds(other), box) < kInkToInk - kSlack) {
            return false;
        }
    }
    return true;
}

// The corner is the outer edge of the dots, not a dot's centre, so this box equals what
// brailleBounds gives once placeLabel has stored the line.
SheetRect brailleBoxAt(double left, double top, std::size_t cells) {
    return {left, top, left + cellsWidth(cells), top + kCellHeight};
}

// The ink beside its braille, on the first of `sides` where it stands clear.
std::optional<SheetPoint> inkBeside(const Content& content, const SheetRect& braille,
                                    const std::string& text, const Sides& sides) {
    const double width = inkWidth(text);
    // The ink point is a baseline with y growing down the page. Half of ascent less descent below
    // the braille's middle puts the ink's box, not its baseline, level with the braille.
    const double middle = (braille.top + braille.bottom) / 2 + (kInkAscent - kInkDescent) / 2;
    // Exactly the least distance inkFits accepts from the label's own braille; its kSlack keeps
    // rounding from refusing it.
    const double gap = kSeparation + kInkMargin;
    for (const Side side : sides) {
        const SheetPoint at =
            side == Side::After   ? SheetPoint{braille.right + gap, middle}
            : side == Side::Under ? SheetPoint{braille.left, braille.bottom + gap + kInkAscent}
            : side == Side::Over  ? SheetPoint{braille.left, braille.top - gap - kInkDescent}
                                  : SheetPoint{braille.left - gap - width, middle};
        const SheetRect box{at.x, at.y - kInkAscent, at.x + width, at.y + kInkDescent};
        if (inkFits(content, box, braille)) {
            return at;
        }
    }
    return std::nullopt;
}

// The comma-separated phrases of `text`, each with its comma.
std::vector<std::string> phrasesOf(const std::string& text) {
    std::vector<std::string> phrases;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(", ", start);
        // `end + 1` keeps the comma with its phrase, and the next start skips the space: "a, b"
        // gives "a," and then "b". A comma without a space after it, as in "2,5", does not split.
        end = end == std::string::npos ? text.size() : end + 1;
        phrases.push_back(text.substr(start, end - start));
        start = end < text.size() ? end + 1 : end;
    }
    return phrases;
}

// Lines of at most `maxCells` cells: phrases joined while they fit, and a
// phrase too long for a line word by word (a single word wider than the
// line stays whole).
std::vector<std::string> fillLines(const std::vector<std::string>& phrases, std::size_t maxCells,
                                   CellCache& cells) {
    auto fits = [&](const std::string& line) {
        const auto& translated = cells.of(line);
        // A text without a translation counts as not fitting, so its phrase is tried again word by
        // word.
        return translated && translated->size() <= maxCells;
    };
    std::vector<std::string> lines;
    auto place = [&](const std::string& piece) {
        // The joined line is translated as a whole rather than adding up the cells of its parts.
        // Only the last line is tried, which keeps the phrases in order.
        if (!lines.empty() && fits(lines.back() + ' ' + piece)) {
            lines.back() += ' ' + piece;
        } else if (fits(piece)) {
            lines.push_back(piece);
        } else {
            return false;
        }
        return true;
    };
    for (const std::string& phrase : phrases) {
        if (place(phrase)) {
            continue;
        }
        // The words go through `place` too, so the first of them may still join the line before,
        // and the next phrase may follow the last.
        std::size_t from = 0;
        while (from < phrase.size()) {
            std::size_t to = phrase.find(' ', from);
            to = to == std::string::npos ? phrase.size() : to;
            const std::string word = phrase.substr(from, to - from);
            if (!place(word)) {
                // Reached by a word that is too wide or has no translation; it is kept here, and
                // stackBraille later skips it if it cannot be translated.
                lines.push_back(word);
            }
            from = to + 1;
        }
    }
    return lines;
}

}  // namespace

// Corners are tried in order, and for each the sides in order, so a better corner wins over a
// better side. `content` changes only on success, when the new label becomes an obstacle for those
// placed after it.
bool placeLabel(const std::string& text, const std::vector<SheetPoint>& corners, const Sides& sides,
                CellCache& cells, Content& content) {
    const auto& translated = cells.of(text);
    if (!translated) {
        return false;
    }
    for (const SheetPoint corner : corners) {
        const SheetRect box = brailleBoxAt(corner.x, corner.y, translated->size());
        if (!brailleFits(content, box)) {
            continue;
        }
        if (const auto ink = inkBeside(content, box, text, sides)) {
            // The origin is the centre of the first cell's top left dot, half a dot in from the
            // corner.
            content.braille.push_back(
                {text, *translated, {corner.x + kDotRadius, corner.y + kDotRadius}, *ink});
            return true;
        }
    }
    return false;
}

std::vector<std::string> wrapLabel(const std::string& text, double width, CellCache& cells) {
    return fillLines(phrasesOf(text), cellsPerLine(width), cells);
}

// Lines of braille from (left, top) down, without ink. Returns the y under
// the last one's dots.
double stackBraille(const std::vector<std::string>& lines, double left, double top,
                    CellCache& cells, std::vector<BrailleLine>& out) {
    double y = top;
    for (const std::string& line : lines) {
        const auto& translated = cells.of(line);
        // A line without a translation takes no row, so the lines after it close up.
        if (!translated) {
            continue;
        }
        out.push_back({line, *translated, {left + kDotRadius, y + kDotRadius}, {left, y}});
        y += kLinePitch;
    }
    // The loop has moved one pitch past the last line; this goes back to its top and adds the
    // height of its dots.
    return y - kLinePitch + kCellHeight;
}

}  // namespace plot::tactile
