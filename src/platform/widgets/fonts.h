// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <future>

namespace platform {

// The windows name their typefaces as the course's screens did ("MS Sans
// Serif", "Courier New", "Times New Roman", "Symbol"). Each name is mapped to
// an installed metric twin from the Liberation family, so text has the
// widths the layouts were drawn for: fontNamed() names the twin, and these
// substitutes catch a font made some other way. Call once, after
// QApplication exists.
void installFontSubstitutes();

// A font of the named family (its installed twin) at a size in points of a 96-dpi screen, turned
// into Qt logical pixels so that text keeps its size relative to the twip
// layouts whatever the screen's logical dpi.
QFont fontNamed(const QString& family, double points, bool bold = false, bool italic = false);

// The default face of controls that name no font: "MS Sans Serif" at 8 pt.
QFont defaultControlFont();

// Reads the system's font configuration (fontconfig's settings and its
// lists of fonts), the larger part of the first font lookup, on a thread of
// its own while the program connects to the window system and maps its
// first window; Qt's font database then finds it read. Make one before
// QApplication; wait() before the first font is looked up. Were a font
// looked up sooner, fontconfig would read the configuration once more for
// it: slower, never wrong.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    // Whether the configuration was read; the first call waits for the thread.
    bool wait();

private:
    std::future<bool> read_;
    bool readResult_ = false;
};

}  // namespace platform
