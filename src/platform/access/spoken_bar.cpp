// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_bar.h"

#include <QVariant>
#include <QWidget>

namespace platform {

void makeSpokenBar(QWidget* bar, const SpokenRange& range) {
    bar->setProperty(kSpokenValueProperty, QString());
    bar->setProperty(kSpokenNumberProperty, range.minimum);
    bar->setProperty(kSpokenReadoutProperty, QString());
    bar->setProperty(kSpokenMinimumProperty, range.minimum);
    bar->setProperty(kSpokenMaximumProperty, range.maximum);
    bar->setProperty(kSpokenFirstProperty, range.first);
    bar->setProperty(kSpokenStepProperty, range.step);
}

void setSpokenValue(QWidget* bar, const QString& value, double number, const QString& readout) {
    // The screen reader asks for these when Qt tells it that the bar's value
    // changed, after the handler that moved it has run.
    bar->setProperty(kSpokenValueProperty, value);
    bar->setProperty(kSpokenNumberProperty, number);
    bar->setProperty(kSpokenReadoutProperty, readout);
}

}  // namespace platform
