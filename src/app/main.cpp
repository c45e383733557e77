// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QIcon>

#include "platform/access/accessible_factory.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/translations.h"
#include "window_flow.h"
#include "window_system.h"

int main(int argc, char** argv) {
    app::chooseDefaultPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("paraboloide"));
    // Ties the windows to the installed desktop entry (the Wayland app id)
    // and gives them the icon of the desktop's menu.
    QApplication::setDesktopFileName(QStringLiteral("it.paraboloide.Paraboloide"));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
    platform::installFontSubstitutes();
    platform::installQtTranslations(application);
    platform::installAccessibleInterfaces();

    app::WindowFlow flow;
    flow.start();
    return QApplication::exec();
}
