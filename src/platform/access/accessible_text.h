// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>
#include <utility>
#include <vector>

namespace platform {

// The units a screen reader asks a text for (characters, words, sentences,
// lines), worked out on the text alone. Every offset gets an answer at
// once: offsets before the start or past the end are taken as the start or
// the end, and at the end a character is empty while a word or a line is
// the last one. Qt 6.4's own boundary finder loops for ever on a word or a
// line asked at the very end of a field's text.
class TextUnits {
public:
    // `atoms` are ranges [start, end) that are never split into words or
    // sentences: a formula read out is one unit.
    explicit TextUnits(QString text, std::vector<std::pair<int, int>> atoms = {});

    const QString& text() const { return text_; }
    int length() const { return static_cast<int>(text_.size()); }

    struct Range {
        int start = 0;
        int end = 0;
    };
    Range at(int offset, QAccessible::TextBoundaryType type) const;
    Range before(int offset, QAccessible::TextBoundaryType type) const;
    Range after(int offset, QAccessible::TextBoundaryType type) const;

    QString textOf(Range range) const { return text_.mid(range.start, range.end - range.start); }

    // The answer to a screen reader's question: the unit's text, with its
    // offsets written where Qt's text interface wants them.
    QString answer(Range range, int* startOffset, int* endOffset) const;

    // The text from `start` to `end`, -1 (or any offset past the end)
    // standing for the end, as AT-SPI asks for the whole text.
    QString slice(int start, int end) const;

private:
    // The starts of the units of one kind, in order, the first at 0; a unit
    // runs to the next start or to the end of the text.
    std::vector<int> starts(QAccessible::TextBoundaryType type) const;
    std::vector<int> wordStarts() const;
    std::vector<int> sentenceStarts() const;
    std::vector<int> lineStarts() const;
    bool insideAtom(int offset) const;
    int clamp(int offset) const;

    QString text_;
    std::vector<std::pair<int, int>> atoms_;
};

}  // namespace platform
