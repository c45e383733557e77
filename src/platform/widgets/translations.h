// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace platform {

// Qt's own words (the standard dialogs' buttons and labels, the fields'
// context menus) in the interface's language when that is Italian, so that
// they speak as the program does. True when a translation was installed.
bool installQtTranslations(QCoreApplication& application);

}  // namespace platform
