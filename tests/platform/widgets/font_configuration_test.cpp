// SPDX-License-Identifier: GPL-3.0-or-later
// The font configuration read on a thread of its own before the application
// exists, as the program reads it: read once, and the one Qt's fonts use.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

#include "platform/widgets/fonts.h"

class FontConfigurationTest : public QObject {
    Q_OBJECT
public:
    explicit FontConfigurationTest(platform::FontConfigurationReader& reader) : reader_(reader) {}

private slots:
    void readBeforeTheApplicationServesItsFonts();

private:
    platform::FontConfigurationReader& reader_;
};

void FontConfigurationTest::readBeforeTheApplicationServesItsFonts() {
    QVERIFY(reader_.wait());
    QVERIFY2(reader_.wait(), "a second wait forgets what the first learned");
    FcConfig* const read = FcConfigGetCurrent();
    QVERIFY(read != nullptr);
    // Qt's database is filled from that configuration, not from one of its own.
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Liberation Serif")));
    QCOMPARE(FcConfigGetCurrent(), read);
    const QFont serif = platform::fontNamed(QStringLiteral("Times New Roman"), 12.0);
    QCOMPARE(QFontInfo(serif).family(), QStringLiteral("Liberation Serif"));
}

int main(int argc, char** argv) {
    platform::FontConfigurationReader reader;
    QApplication application(argc, argv);
    FontConfigurationTest test(reader);
    return QTest::qExec(&test, argc, argv);
}

#include "font_configuration_test.moc"
