// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_bar.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Keeps what the bar says apart from its scroll position; setSpokenValue() moves nothing.
SpokenBar::SpokenBar(Qt::Orientation orientation, const SpokenRange& range, QWidget* parent)
    : QScrollBar(orientation, parent), range_(range), number_(range.minimum) {}

void SpokenBar::setSpokenValue(const QString& text, double number, const QString& readout) {
    text_ = text;
    number_ = number;
    readout_ = readout;
}

int SpokenBar::positionFor(double value) const {
    // Written as a negation so that a NaN step is refused too.
    if (!std::isfinite(value) || !(range_.step > 0)) {
        return this->value();
    }
    const double steps = std::round((value - range_.first) / range_.step);
    // Clamped as a double, because a huge value would overflow the int.
    return static_cast<int>(std::clamp(minimum() + steps, static_cast<double>(minimum()),
                                       static_cast<double>(maximum())));
}

}  // namespace platform
