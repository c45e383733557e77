// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>
#include <QString>

namespace platform {

// The values a spoken bar says: `first` at its lowest position and `step`
// more at each position up to `maximum`. `minimum` is the smallest value it
// may say, below `first` when the program holds a value the bar has no
// position for (the calibration's 0,51 after an activation).
struct SpokenRange {
    double minimum = 0.0;
    double first = 0.0;
    double maximum = 0.0;
    double step = 1.0;
};

// A scroll bar that says a value of the program's own in place of its
// position: the value as text ("0,53"), the same as a number, and what the
// bar says of it ("0,53: la figura è ..."). accessible_bar.h gives it its
// voice; until the program says otherwise it holds the range's minimum.
class SpokenBar final : public QScrollBar {
    Q_OBJECT

public:
    SpokenBar(Qt::Orientation orientation, const SpokenRange& range, QWidget* parent = nullptr);

    const SpokenRange& spokenRange() const { return range_; }
    const QString& spokenText() const { return text_; }
    double spokenNumber() const { return number_; }
    const QString& readout() const { return readout_; }

    // The screen reader asks for these when Qt tells it that the bar's value
    // changed, after the handler that moved it has run.
    void setSpokenValue(const QString& text, double number, const QString& readout);

    // The position nearest to `value`; a value past either end takes that
    // end, and one that is no finite number the position the bar has.
    int positionFor(double value) const;

private:
    SpokenRange range_;
    QString text_;
    double number_;
    QString readout_;
};

}  // namespace platform
