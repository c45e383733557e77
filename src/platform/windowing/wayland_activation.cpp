// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland_activation.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>

namespace platform {

Q_LOGGING_CATEGORY(lcActivationLoad, "paraboloide.flow.activation", QtInfoMsg)

std::unique_ptr<WaylandActivation> WaylandActivation::create() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    // wayland-client comes with the module, so that a session on X11 never loads it: beside the
    // program in the build tree, in the program's library folder once installed.
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString& dir :
         {programDir.path(),
          programDir.filePath(QStringLiteral(PARABOLOIDE_INSTALLED_MODULE_DIR))}) {
        QLibrary module(QDir(dir).filePath(QStringLiteral("paraboloide-wayland")));
        if (!module.load()) {
            qCDebug(lcActivationLoad) << "no activation module:" << module.errorString();
            continue;
        }
        // Left loaded: the activation's code lives in it until the program ends.
        using Create = WaylandActivation* (*)();
        auto create = reinterpret_cast<Create>(module.resolve("paraboloide_wayland_activation"));
        if (create == nullptr) {
            qCWarning(lcActivationLoad) << "the activation module offers no activation";
            return nullptr;
        }
        return std::unique_ptr<WaylandActivation>(create());
    }
    qCWarning(lcActivationLoad)
        << "the activation module is missing: windows are raised without it";
    return nullptr;
}

}  // namespace platform
