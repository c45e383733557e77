// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_key.h"

#include <algorithm>
#include <cmath>

#include "sheet_numbers.h"

namespace plot::tactile {

namespace {
// Words the sheet's key and places it at the top of the page, an ink copy above the braille. The
// wording needs frames that are already drawn, because tick steps, shortened curves and the shared
// scale are read from them. Placing wraps the texts to the page, stacks the braille, packs the ink
// and then moves the braille under it.
std::string figureName(const SheetFacts& facts) {
    return facts.elliptic ? "Paraboloide ellittico" : "Paraboloide iperbolico";
}

// With p exactly zero the parabolas are flat, so the key calls them segments.
std::string curveWord(const SheetFacts& facts, bool plural) {
    if (facts.p == 0.0) {
        return plural ? "segmenti" : "segmento";
    }
    return plural ? "parabole" : "parabola";
}

// Gives one step when all ticked frames agree, else each step with its frame's caption. The steps
// are compared exactly, so even a tiny difference brings the longer form.
std::string tickText(const std::vector<Planned>& frames) {
    std::vector<const Planned*> ticked;  // a figure that is a point has none
    for (const Planned& planned : frames) {
        if (planned.drawn.tickStep > 0.0) {
            ticked.push_back(&planned);
        }
    }
    if (ticked.empty()) {
        return "nessuna tacca";
    }
    const double first = ticked.front()->drawn.tickStep;
    const bool same = std::all_of(ticked.begin(), ticked.end(), [&](const Planned* planned) {
        return planned->drawn.tickStep == first;
    });
    if (same) {
        return "tacche ogni " + numberText(first);
    }
    std::string text = "tacche ogni";
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        text += std::string(i == 0 ? " " : ", ") + numberText(ticked[i]->drawn.tickStep) + " in " +
                ticked[i]->caption;
    }
    return text;
}

// The key's ink for the teacher, packed in rows over its braille; returns
// the y under it.
double placeKeyInk(std::vector<BrailleLine>& key, std::size_t first, double top) {
    double x = kMargin;
    double baseline = top + kInkAscent;
    for (std::size_t i = first; i < key.size(); ++i) {
        const double width = inkWidth(key[i].text);
        // The first test keeps an entry wider than the page on the row it starts; without it, such
        // an entry would leave an empty row above.
        if (x > kMargin && x + width > kPageWidth - kMargin) {
            x = kMargin;
            baseline += kInkLinePitch;
        }
        key[i].ink = {x, baseline};
        x += width + 3 * kInkToInk;
    }
    // `baseline` is that of the last row used, so an empty key still takes up one row.
    return baseline + kInkDescent;
}
}  // namespace

std::string parameterText(const SheetFacts& facts) {
    return "q = " + facts.qText + "; m = " + facts.mText + "; p = " + facts.pText;
}

std::string topWord(const SheetFacts& facts) {
    if (!facts.elliptic) {
        return "iperbole";
    }
    // Signs do not matter, as the ellipse is drawn from absolute values: q = -2 and m = 2 is a
    // circle.
    return std::abs(facts.q) == std::abs(facts.m) ? "circonferenza" : "ellisse";
}

std::vector<std::string> keyTexts(const SheetFacts& facts, const std::vector<Planned>& frames,
                                  bool shared) {
    std::vector<std::string> key{
        figureName(facts),
        facts.elliptic ? "(x/q)² + (y/m)² = 2z" : "(x/q)² - (y/m)² = 2z",
        parameterText(facts),
    };
    if (facts.elliptic) {
        key.push_back("y = 0 e x = 0 " + curveWord(facts, true) + ", z = 1 " + topWord(facts) +
                      ", altezza p per z");
    } else {
        key.push_back("y = 0 " + curveWord(facts, false) +
                      ", z = 1 iperbole sull'asse x, altezza p per z");
    }
    for (const Planned& planned : frames) {
        // `shownTo` is below 1 only for a parabola cut to a lower z, and `cutAtY` is above 0 only
        // for shortened branches. Frames showing their usual range add no line here.
        if (planned.figure.shownTo < 1.0) {
            key.push_back(planned.caption + " fino a z = " + numberText(planned.figure.shownTo));
        }
        if (planned.figure.cutAtY > 0.0) {
            // The cut is a bound on |y|, so one number serves for both ends.
            const std::string y = numberText(planned.figure.cutAtY);
            key.push_back(planned.caption + " rami solo tra y = -" + y + " e y = " + y);
        }
    }
    key.push_back("curva spessa, asse sottile, assi staccati dalle curve");
    std::string ticks = tickText(frames);
    // `shared` matters only for the elliptic figure; the hyperbolic key says nothing of scales.
    if (facts.elliptic) {
        ticks += shared ? ", stessa scala" : ", scale diverse";
    }
    key.push_back(ticks);
    return key;
}

double placeKey(const std::vector<std::string>& texts, CellCache& cells, TactileSheet& out) {
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        const auto wrapped = wrapLabel(text, kPageWidth - 2 * kMargin, cells);
        // Each text is wrapped on its own, so a long one becomes several entries. `keyLines` below
        // therefore counts wrapped lines, not texts.
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    std::vector<BrailleLine> key;
    // Ink first, to learn how tall its band is.
    stackBraille(lines, kMargin, 0.0, cells, key);
    // The braille was stacked from y = 0 because its real place depends on how many rows the ink
    // takes. The loop below shifts every line by the same amount, which keeps their spacing; the
    // ink already has its page position and must not be shifted.
    const double inkBottom = placeKeyInk(key, 0, kMargin);
    const double brailleTop = inkBottom + kSeparation;
    for (BrailleLine& line : key) {
        line.origin.y += brailleTop;
    }
    out.keyLines = key.size();
    out.braille.insert(out.braille.end(), key.begin(), key.end());
    // Read after the shift, so this is the key's lower edge on the page. An empty key has no last
    // line, and the ink band's bottom stands in.
    return key.empty() ? inkBottom : brailleBounds(key.back()).bottom;
}

}  // namespace plot::tactile
