// SPDX-License-Identifier: GPL-3.0-or-later
#include "tactile_sheet.h"

#include <cmath>

#include "sheet_key.h"

namespace plot {

namespace {
using namespace tactile;

// Puts a sheet into one Italian text: the kind of paraboloid, its parameters, the key at the top,
// then the frames row by row. The frames come from the built sheet, so the words follow the layout
// that was chosen; the overload without a sheet builds one first. Rows are recovered from the
// frames' top edges, and a helper joins each row's sections into a list.
std::string facing(double p, bool plural) {
    if (p > 0.0) {
        return plural ? "rivolte verso l'alto" : "rivolta verso l'alto";
    }
    if (p < 0.0) {
        return plural ? "rivolte verso il basso" : "rivolta verso il basso";
    }
    return plural ? "schiacciate su un segmento" : "schiacciata su un segmento";
}

// What one row of frames holds, left to right.
std::string rowContents(const std::vector<Section>& row, const SheetFacts& facts) {
    std::vector<std::string> parts;
    for (std::size_t k = 0; k < row.size(); ++k) {
        // Only y = 0 directly followed by x = 0 is merged into one plural phrase, and the extra
        // ++k skips the frame already covered. In any other order each parabola gets its own
        // singular phrase.
        if (row[k] == Section::AtY0 && k + 1 < row.size() && row[k + 1] == Section::AtX0) {
            parts.push_back("le sezioni y = 0 e x = 0, due parabole " + facing(facts.p, true));
            ++k;
        } else if (row[k] == Section::Top) {
            parts.push_back(
                facts.elliptic
                    ? std::string("la sezione z = 1, ") +
                          (topWord(facts) == "circonferenza" ? "una circonferenza" : "un'ellisse")
                    : "la sezione z = 1, i due rami di un'iperbole che tagliano "
                      "l'asse x");
        } else {
            parts.push_back(std::string("la sezione ") +
                            (row[k] == Section::AtY0 ? "y = 0" : "x = 0") + ", una parabola " +
                            facing(facts.p, false));
        }
    }
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Three parts read "A, B e C", two read "A e B", and a lone part gets no separator.
        text += (k == 0 ? "" : k + 1 == parts.size() ? " e " : ", ") + parts[k];
    }
    return text;
}
}  // namespace

std::string sheetDescription(const SheetFacts& facts) {
    return sheetDescription(facts, buildSheet(facts, BrailleTranslator()));
}

std::string sheetDescription(const SheetFacts& facts, const TactileSheet& sheet) {
    // The frames by rows, top to bottom, each row left to right.
    std::vector<std::vector<Section>> rows;
    double rowTop = 0.0;
    for (const SheetFrame& frame : sheet.frames) {
        // Tops are compared with that of the row's first frame: 40.0 and 40.6 share a row, 40.0
        // and 95.0 do not. The frames must therefore come row by row, or one row would be split in
        // two.
        if (rows.empty() || std::abs(frame.box.top - rowTop) > 1.0) {
            rows.emplace_back();
            rowTop = frame.box.top;
        }
        rows.back().push_back(frame.section);
    }
    std::string text = std::string("Foglio in rilievo del paraboloide ") +
                       (facts.elliptic ? "ellittico" : "iperbolico") + ", " + parameterText(facts) +
                       ". In alto la legenda, con l'equazione, i valori, i simboli e le tacche";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool several = rows[r].size() > 1;
        // Three rows give "sotto", "poi", "in fondo". A single row is both first and last, and the
        // first test wins: "sotto".
        const std::string where = r == 0 ? "sotto" : r + 1 == rows.size() ? "in fondo" : "poi";
        text += "; " + where + (several ? ", da sinistra, " : " ") + rowContents(rows[r], facts);
    }
    text += ". Ogni riquadro ha i suoi assi con le tacche; le scritte sono in braille.";
    return text;
}

}  // namespace plot
