// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's sheet in relief, as the browser's tests read it: for each
// plot, every braille line (its ink text, its cells and its raised dots) and
// every drawn line, one JSON document on standard output. Built with the
// host's compiler over the desktop's liblouis. With texts as arguments, the
// cells of each text instead.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/numbers/number_text.h"
#include "plot/tactile/braille.h"
#include "plot/tactile/tactile_sheet.h"

namespace {

struct Case {
    const char* name;
    double q, m, p;
    bool elliptic;
};

// The surfaces of the reference plots (the viewing angles and the step play
// no part in a sheet), then the sheets whose labels are hardest to place.
constexpr Case kCases[] = {
    {"ellisse 20, 10, 30", 20, 10, 30, true},
    {"iperbole 20, 10, 30", 20, 10, 30, false},
    {"iperbole 10, 20, 30", 10, 20, 30, false},
    {"iperbole 20, 20, 30", 20, 20, 30, false},
    {"ellisse 0, 0, 30", 0, 0, 30, true},
    {"q:m 1:12", 2.5, 30, 30, true},
    {"iperbole 0,5 e 1,5", 0.5, 1.5, 30, false},
    {"iperbole 1:12", 1, 12, 30, false},
    {"bassa 12 e 5", 12, 5, 1, true},
    {"p = 500", 20, 10, 500, true},
    {"p con decimali", 20, 10, 12.75, true},
    {"p negativo", 20, 10, -30, true},
    {"iperbole, p negativo", 10, 20, -30, false},
};

void printString(const std::string& text) {
    std::putchar('"');
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            std::putchar('\\');
        }
        std::putchar(c);
    }
    std::putchar('"');
}

void printPoint(plot::SheetPoint point) {
    std::printf("[%.4f,%.4f]", point.x, point.y);
}

void printBraille(const plot::BrailleLine& line) {
    std::printf("{\"text\":");
    printString(line.text);
    std::printf(",\"origin\":");
    printPoint(line.origin);
    std::printf(",\"ink\":");
    printPoint(line.ink);
    std::printf(",\"cells\":[");
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
        std::printf("%s%d", i ? "," : "", line.cells[i]);
    }
    std::printf("],\"dots\":[");
    bool first = true;
    for (std::size_t cell = 0; cell < line.cells.size(); ++cell) {
        for (int dot = 1; dot <= 6; ++dot) {
            if (line.cells[cell] & (1 << (dot - 1))) {
                std::printf("%s", first ? "" : ",");
                printPoint(plot::dotCentre(line, cell, dot));
                first = false;
            }
        }
    }
    std::printf("]}");
}

void printLine(const plot::SheetLine& line) {
    std::printf("{\"width\":%.4f,\"dashed\":%s,\"closed\":%s,\"points\":[", line.width,
                line.dashed ? "true" : "false", line.closed ? "true" : "false");
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        std::printf("%s", i ? "," : "");
        printPoint(line.points[i]);
    }
    std::printf("]}");
}

// The cells of each text, as an array of arrays (null where liblouis fails).
int printCells(int count, char** texts, const plot::BrailleTranslator& braille) {
    std::printf("[");
    for (int i = 0; i < count; ++i) {
        const auto cells = braille.translate(texts[i]);
        std::printf("%s", i ? ",\n" : "");
        if (!cells) {
            std::printf("null");
            continue;
        }
        std::printf("[");
        for (std::size_t k = 0; k < cells->size(); ++k) {
            std::printf("%s%d", k ? "," : "", (*cells)[k]);
        }
        std::printf("]");
    }
    std::printf("]\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const plot::BrailleTranslator braille;
    if (argc > 1) {
        return printCells(argc - 1, argv + 1, braille);
    }
    const platform::NumberConventions italian = platform::italianNumbers();
    std::printf("[");
    bool firstCase = true;
    for (const Case& c : kCases) {
        plot::SheetFacts facts{c.elliptic, c.q, c.m, c.p, platform::numberToText(c.q, italian),
                               platform::numberToText(c.m, italian),
                               platform::numberToText(c.p, italian)};
        const plot::TactileSheet sheet = plot::buildSheet(facts, braille);
        if (braille.failure()) {
            std::fprintf(stderr, "sheet_probe: liblouis failed on %s\n", c.name);
            return 1;
        }
        std::printf("%s\n{\"name\":", firstCase ? "" : ",");
        printString(c.name);
        std::printf(",\"facts\":{\"elliptic\":%s,\"q\":%.17g,\"m\":%.17g,\"p\":%.17g},",
                    c.elliptic ? "true" : "false", c.q, c.m, c.p);
        std::printf("\"description\":");
        printString(plot::sheetDescription(facts));
        std::printf(",\"braille\":[");
        for (std::size_t i = 0; i < sheet.braille.size(); ++i) {
            std::printf("%s", i ? "," : "");
            printBraille(sheet.braille[i]);
        }
        std::printf("],\"lines\":[");
        for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
            std::printf("%s", i ? "," : "");
            printLine(sheet.lines[i]);
        }
        std::printf("]}");
        firstCase = false;
    }
    std::printf("\n]\n");
    return 0;
}
