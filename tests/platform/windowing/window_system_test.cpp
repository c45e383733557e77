// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "platform/windowing/window_system.h"

// The platform the program asks Qt for when the user has not chosen one.
class WindowSystemTest : public QObject {
    Q_OBJECT

private slots:
    void defaultPlatform_data();
    void defaultPlatform();
};

void WindowSystemTest::defaultPlatform_data() {
    // The dash stands for a missing variable, because an empty value is a case of its own in this
    // table.
    QTest::addColumn<QByteArray>("qpaPlatform");  // "-": unset
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QString>("chosen");  // empty: Qt's own choice stands

    QTest::newRow("X11 session") << QByteArray("-") << QByteArray("-") << QByteArray("x11")
                                 << QString();
    // Qt tries the names in a semicolon-separated list in order, so xcb is the fallback if Wayland
    // fails to start.
    QTest::newRow("Wayland session") << QByteArray("-") << QByteArray("wayland-0")
                                     << QByteArray("wayland") << QStringLiteral("wayland;xcb");
    // Either sign of Wayland is enough: here the display alone, in the next row the session type
    // alone.
    QTest::newRow("compositor without a session type")
        << QByteArray("-") << QByteArray("wayland-1") << QByteArray("-")
        << QStringLiteral("wayland;xcb");
    QTest::newRow("session type alone") << QByteArray("-") << QByteArray("-")
                                        << QByteArray("wayland") << QStringLiteral("wayland;xcb");
    QTest::newRow("empty values are unset")
        << QByteArray("") << QByteArray("") << QByteArray("") << QString();
    // A platform set by the user wins over both signs of Wayland.
    QTest::newRow("the user chose XWayland")
        << QByteArray("xcb") << QByteArray("wayland-0") << QByteArray("wayland") << QString();
    QTest::newRow("the user chose offscreen")
        << QByteArray("offscreen") << QByteArray("wayland-0") << QByteArray("-") << QString();
    QTest::newRow("no window system named")
        << QByteArray("-") << QByteArray("-") << QByteArray("-") << QString();
}

void WindowSystemTest::defaultPlatform() {
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(QString, chosen);
    // Turns the dash into a null pointer, as getenv gives for an unset variable, while an empty
    // array still gives an empty string. The pointers lead into the fetched arrays, which outlive
    // the call.
    const auto value = [](const QByteArray& v) { return v == "-" ? nullptr : v.constData(); };
    const auto platform =
        platform::defaultPlatform(value(qpaPlatform), value(waylandDisplay), value(sessionType));
    // No choice becomes an empty QString, matching the empty expectation in the table.
    QCOMPARE(platform ? QString::fromStdString(*platform) : QString(), chosen);
}

QTEST_GUILESS_MAIN(WindowSystemTest)
#include "window_system_test.moc"
