// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all: the file that was there stays as it
// was on every failure, read-only files stay read-only whatever the length
// of their names, and a symbolic link stays a link to the file it names.
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "platform/picture/picture_files.h"

class PictureFilesTest : public QObject {
    Q_OBJECT

private slots:
    void readOnlyFilesStayAsTheyAre_data();
    void readOnlyFilesStayAsTheyAre();
    void failureAtTheLastBytesKeepsTheOldFile();
    void savingThroughALinkKeepsTheLink();
};

namespace {
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QStringList everythingIn(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden |
                                  QDir::System);
}
}  // namespace

void PictureFilesTest::readOnlyFilesStayAsTheyAre_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a short name") << "grafico.png";
    // A name with no room for a suffix of seven more bytes.
    QTest::newRow("a name of 250 bytes") << QString(246, u'g') + ".png";
    QTest::newRow("a name of 255 bytes") << QString(251, u'g') + ".png";
}

void PictureFilesTest::readOnlyFilesStayAsTheyAre() {
    QFETCH(QString, name);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString path = scratch.filePath(name);
    write(path, "il disegno di prima");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
    // (Root, whom the system lets write it, is refused it all the same.)
    const QString failure = platform::saveWhole(path, QByteArray(100, 'x'));
    QCOMPARE(failure, QStringLiteral("L'immagine non è stata salvata: il file «%1» è di sola "
                                     "lettura.")
                          .arg(path));
    QCOMPARE(contentsOf(path), QByteArray("il disegno di prima"));
    QCOMPARE(everythingIn(scratch.path()), QStringList{name});
}

void PictureFilesTest::failureAtTheLastBytesKeepsTheOldFile() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString path = scratch.filePath(QStringLiteral("grafico.svg"));
    write(path, "il disegno di prima");
    // Fewer bytes than Qt keeps in its buffer: every write is taken, and
    // the limit on file sizes shows only as they reach the file.
    rlimit limit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlimit saved = limit;
    limit.rlim_cur = 100;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const QString failure = platform::saveWhole(path, QByteArray(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QVERIFY2(failure.startsWith(QStringLiteral("L'immagine non è stata salvata: ")),
             qPrintable(failure));
    QCOMPARE(contentsOf(path), QByteArray("il disegno di prima"));
    QCOMPARE(everythingIn(scratch.path()), QStringList{"grafico.svg"});
}

void PictureFilesTest::savingThroughALinkKeepsTheLink() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("disegni")));
    const QString real = scratch.filePath(QStringLiteral("disegni/vero.svg"));
    const QString link = scratch.filePath(QStringLiteral("collegamento.svg"));
    const QString linkToLink = scratch.filePath(QStringLiteral("ancora.svg"));
    write(real, "il disegno di prima");
    QVERIFY(QFile::link(real, link));
    QVERIFY(QFile::link(link, linkToLink));
    QCOMPARE(platform::saveWhole(linkToLink, "il disegno nuovo"), QString());
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo(linkToLink).isSymLink());
    QCOMPARE(QFileInfo(linkToLink).symLinkTarget(), link);
    QCOMPARE(contentsOf(real), QByteArray("il disegno nuovo"));
    QCOMPARE(everythingIn(scratch.filePath(QStringLiteral("disegni"))), QStringList{"vero.svg"});
}

QTEST_APPLESS_MAIN(PictureFilesTest)
#include "picture_files_test.moc"
