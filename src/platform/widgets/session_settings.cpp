// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_settings.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace platform {

// Redirects the user-scope settings, native and INI, to a temporary folder held by a static until
// the process exits.
void keepSettingsForTheSession() {
    static QTemporaryDir session(
        QDir(QDir::tempPath()).filePath(QStringLiteral("paraboloide-XXXXXX")));
    // If no folder could be made, Qt's paths stay unchanged.
    if (session.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, session.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, session.path());
    }
}

}  // namespace platform
