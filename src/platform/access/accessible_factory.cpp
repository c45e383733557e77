// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_factory.h"

#include <QAccessible>
#include <QLineEdit>

#include "accessible_bar.h"
#include "accessible_field.h"
#include "accessible_page.h"
#include "announcement.h"
#include "spoken_bar.h"

namespace platform {

namespace {
// Chooses the accessible interface Qt asks for by the object's type, and returns null for other
// objects so that Qt looks elsewhere. installAccessibleInterfaces() registers it with QAccessible,
// which from then on calls it.
QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        return new AccessibleField(field);
    }
    if (auto* bar = qobject_cast<SpokenBar*>(widget)) {
        return new AccessibleSpokenBar(bar);
    }
    if (auto* announcement = qobject_cast<Announcement*>(widget)) {
        return new AccessibleAnnouncement(announcement);
    }
    // ReadableText is no QObject, so only dynamic_cast can cross from the widget to it.
    if (auto* page = dynamic_cast<ReadableText*>(widget)) {
        return new AccessiblePage(widget, page);
    }
    return nullptr;
}
}  // namespace

void installAccessibleInterfaces() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&makeInterface);
        installed = true;
    }
}

}  // namespace platform
