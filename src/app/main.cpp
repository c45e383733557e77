// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include "platform/access/accessible_factory.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/session_settings.h"
#include "platform/widgets/translations.h"
#include "platform/windowing/window_system.h"
#include "window_flow.h"

namespace {

// The pictures of the desktop menu's icon, in the sizes built in.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

void giveWindowsTheIcon() {
    QIcon icon;
    for (const int size : kIconSizes) {
        // Read as PNG and nothing else: a reader left to guess the format
        // loads every image plugin to ask it.
        QImageReader reader(QStringLiteral(":/icons/%1x%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}

// Gives the windows their icon once the first window has painted: on X11 the
// window system takes every size of it, decoded, and the user would wait for
// that before seeing the window's contents. The window shows it a moment
// later, as it does when the icon changes.
class IconAfterFirstPaint final : public QObject {
public:
    IconAfterFirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            // Queued: it runs after the paint has reached the screen.
            QMetaObject::invokeMethod(qApp, &giveWindowsTheIcon, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    platform::FontConfigurationReader fontConfiguration;
    platform::chooseDefaultPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("paraboloide"));
    platform::keepSettingsForTheSession();
    // Ties the windows to the installed desktop entry (the Wayland app id,
    // which also gives them the icon of the desktop's menu there).
    QApplication::setDesktopFileName(QStringLiteral("it.paraboloide.Paraboloide"));
    const IconAfterFirstPaint icon;
    platform::installFontSubstitutes();
    platform::installQtTranslations(application);
    platform::installAccessibleInterfaces();

    app::WindowFlow flow;
    // Queued ahead of the first window's page, the first to look up a font;
    // until then the reader's thread runs beside the window's mapping.
    QMetaObject::invokeMethod(
        &application, [&fontConfiguration] { fontConfiguration.wait(); }, Qt::QueuedConnection);
    flow.start();
    return QApplication::exec();
}
