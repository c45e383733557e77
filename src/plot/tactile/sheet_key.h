// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The key at the top of the sheet, and the phrases it shares with the
// spoken description.

#include <string>
#include <vector>

#include "sheet_layout.h"

namespace plot::tactile {

// "q = ...; m = ...; p = ..." with the values as the parameter window
// writes them.
std::string parameterText(const SheetFacts& facts);
// The level section's curve: "iperbole", "circonferenza" or "ellisse".
std::string topWord(const SheetFacts& facts);
// The key: the surface as the introduction writes it, its values, what the
// frames hold and the symbols.
std::vector<std::string> keyTexts(const SheetFacts& facts, const std::vector<Planned>& frames,
                                  bool shared);
// The key at the top: its ink, then its braille. Returns the y under it.
double placeKey(const std::vector<std::string>& texts, CellCache& cells, TactileSheet& out);

}  // namespace plot::tactile
