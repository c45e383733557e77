// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_text.h"

#include <algorithm>

namespace platform {

// Divides a text into characters, words, sentences or lines for the accessible interfaces.
// starts() lists where the units of one kind begin, at() picks the one holding an offset, and
// before() and after() call at() again from that unit's edges. The object works on its own copy of
// the text and lists the starts anew for each question.
TextUnits::TextUnits(QString text, std::vector<std::pair<int, int>> atoms)
    : text_(std::move(text)), atoms_(std::move(atoms)) {}

int TextUnits::clamp(int offset) const {
    return std::clamp(offset, 0, length());
}

bool TextUnits::insideAtom(int offset) const {
    // Both ends are left out, so a word may begin where an atom begins or ends: for [3, 9) only
    // offsets 4 to 8 are refused.
    return std::any_of(atoms_.begin(), atoms_.end(), [offset](const auto& atom) {
        return offset > atom.first && offset < atom.second;
    });
}

std::vector<int> TextUnits::wordStarts() const {
    // A word runs from its first letter to the first letter of the next,
    // blanks after it included, as AT-SPI's word-start boundary counts.
    std::vector<int> result{0};
    for (int i = 1; i < length(); ++i) {
        // "la figura è" gives 0, 3 and 10, so its words are "la ", "figura " and "è".
        if (!text_[i].isSpace() && text_[i - 1].isSpace() && !insideAtom(i)) {
            result.push_back(i);
        }
    }
    return result;
}

std::vector<int> TextUnits::sentenceStarts() const {
    std::vector<int> result{0};
    for (int i = 1; i < length(); ++i) {
        const QChar previous = text_[i - 1];
        // A stop counts only with a blank after it, so "0.53" stays whole.
        const bool afterStop =
            previous == QLatin1Char('\n') ||
            (text_[i].isSpace() && (previous == QLatin1Char('.') || previous == QLatin1Char('!') ||
                                    previous == QLatin1Char('?')));
        if (!afterStop || insideAtom(i)) {
            continue;
        }
        int start = i;
        while (start < length() && text_[start] == QLatin1Char(' ')) {
            ++start;
        }
        // Blanks after the last stop start no sentence: in "A. " the skip reaches the end and
        // nothing is added.
        if (start < length() && start > result.back()) {
            result.push_back(start);
        }
    }
    return result;
}

std::vector<int> TextUnits::lineStarts() const {
    std::vector<int> result{0};
    for (int i = 0; i < length(); ++i) {
        if (text_[i] == QLatin1Char('\n')) {
            // The newline belongs to the line it ends; a text ending in one has a last, empty
            // line, so "a\n" gives 0 and 2.
            result.push_back(i + 1);
        }
    }
    return result;
}

std::vector<int> TextUnits::starts(QAccessible::TextBoundaryType type) const {
    switch (type) {
        case QAccessible::CharBoundary: {
            std::vector<int> result;
            for (int i = 0; i < length(); ++i) {
                // A surrogate pair is one character.
                if (i == 0 || !text_[i].isLowSurrogate()) {
                    result.push_back(i);
                }
            }
            if (result.empty()) {
                result.push_back(0);
            }
            return result;
        }
        case QAccessible::WordBoundary:
            return wordStarts();
        case QAccessible::SentenceBoundary:
            return sentenceStarts();
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary:
            return lineStarts();
        case QAccessible::NoBoundary:
            break;
    }
    return {0};
}

QString TextUnits::answer(Range range, int* startOffset, int* endOffset) const {
    *startOffset = range.start;
    *endOffset = range.end;
    return textOf(range);
}

QString TextUnits::slice(int start, int end) const {
    if (end < 0 || end > length()) {
        end = length();
    }
    start = std::clamp(start, 0, end);
    return text_.mid(start, end - start);
}

TextUnits::Range TextUnits::at(int offset, QAccessible::TextBoundaryType type) const {
    offset = clamp(offset);
    if (type == QAccessible::CharBoundary && offset == length()) {
        return {offset, offset};
    }
    const std::vector<int> s = starts(type);
    // The unit that holds the offset: the last start at or before it. At the
    // end of the text that is the last unit.
    const auto next = std::upper_bound(s.begin(), s.end(), offset);
    // Never below zero, since the first start is 0 and the offset is clamped. With starts 0, 3 and
    // 10, offset 5 finds 10 as `next`, and the unit is [3, 10).
    const int index = static_cast<int>(next - s.begin()) - 1;
    const int start = s[static_cast<std::size_t>(index)];
    const int end = next == s.end() ? length() : *next;
    if (type == QAccessible::CharBoundary) {
        return {start, std::min(end, length())};
    }
    return {start, end};
}

TextUnits::Range TextUnits::before(int offset, QAccessible::TextBoundaryType type) const {
    const Range current = at(offset, type);
    if (current.start == 0) {
        return {0, 0};
    }
    // The offset just before this unit lies in the previous one: from [3, 10), offset 2 gives [0,
    // 3).
    return at(current.start - 1, type);
}

TextUnits::Range TextUnits::after(int offset, QAccessible::TextBoundaryType type) const {
    const Range current = at(offset, type);
    // Past the last unit the answer is an empty range at the end, not that unit again.
    if (current.end >= length()) {
        return {length(), length()};
    }
    return at(current.end, type);
}

}  // namespace platform
