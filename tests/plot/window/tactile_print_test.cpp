// SPDX-License-Identifier: GPL-3.0-or-later
// The print in relief as its user meets it: every failure said in a message
// box with nothing printed half, a print to a file that replaces the file
// only once whole, and, once the dialog has closed, the screen reader told
// where the sheet went and what it holds.
#include <sys/resource.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "activation_wait.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "platform/access/announcement.h"
#include "plot/window/form4.h"
#include "plot/window/picture_actions.h"
#include "plot/window/tactile_print.h"
#include "program_walk.h"

// Each test takes a new flow to its first plot with firstPlot() and prints that plot's sheet:
// directly with printTo(), through the print dialog, or with no braille tables to load. Modal
// dialogs block the call that opens them, so a timer started beforehand answers them from inside
// their event loop.
class TactilePrintTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printToAFileIsWholeOrNothing();
    void printThroughTheDialogIsSaidAfterIt();
    void sheetWithoutBrailleIsNotPrinted();

private:
    plot::Form4* firstPlot();
    QString heard() const;

    std::unique_ptr<app::WindowFlow> flow_;
    std::unique_ptr<QTemporaryDir> scratch_;
};

void TactilePrintTest::init() {
    // The walk to the plot is left to firstPlot(), so a test can prepare its surroundings before
    // any window opens.
    flow_ = std::make_unique<app::WindowFlow>();
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
}

void TactilePrintTest::cleanup() {
    // The windows go before the folder, since the session's printer may still name a file in it.
    flow_.reset();
    scratch_.reset();
}

plot::Form4* TactilePrintTest::firstPlot() {
    parameters::Form3* form3 = walkToParameters(*flow_, 12);
    if (form3 == nullptr) {
        return nullptr;
    }
    // Decimal commas, as an Italian user types them.
    form3->Text1->setText(QStringLiteral("2,5"));
    form3->Text2->setText(QStringLiteral("1,5"));
    form3->Text3->setText(QStringLiteral("30"));
    form3->Option1->click();
    form3->Command2->click();
    plot::Form4* form4 = flow_->form4();
    return form4 && waitForActivation(form4) ? form4 : nullptr;
}

// The last words the plot window's announcements hold.
QString TactilePrintTest::heard() const {
    // Hidden announcements are passed over. Of several visible ones the last in child order wins,
    // and with none the result is empty.
    QString said;
    for (const auto* announcement : flow_->form4()->findChildren<platform::Announcement*>()) {
        if (announcement->isVisible()) {
            said = announcement->accessibleName();
        }
    }
    return said;
}

void TactilePrintTest::printToAFileIsWholeOrNothing() {
    plot::Form4* form4 = firstPlot();
    QVERIFY(form4);
    plot::TactilePrint tactile(*form4, form4->record());
    const std::optional<plot::TactileSheet> sheet = tactile.sheet();
    QVERIFY(sheet);
    const QString prefix = QStringLiteral("Il foglio in rilievo non è stato stampato: ");

    QPrinter missing(QPrinter::HighResolution);
    // The folder "manca" is never created, so the print has nowhere to go. The .pdf ending makes
    // QPrinter write PDF instead of using a real printer.
    const QString nowhere = scratch_->filePath(QStringLiteral("manca/rilievo.pdf"));
    missing.setOutputFileName(nowhere);
    QCOMPARE(
        tactile.printTo(missing, *sheet),
        prefix +
            QStringLiteral("la cartella «%1» non esiste.").arg(QFileInfo(nowhere).absolutePath()));

    // A write that fails half way leaves the old file whole, and nothing beside it.
    const QString pdf = scratch_->filePath(QStringLiteral("rilievo.pdf"));
    {
        // The inner block closes the file, so its text is on disk before the print starts.
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("il foglio di prima");
    }
    QPrinter limited(QPrinter::HighResolution);
    limited.setOutputFileName(pdf);
    rlimit limit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlimit saved = limit;
    // Only the soft limit is lowered, so the process may raise it again afterwards. Any file
    // written past 4096 bytes now fails part way.
    limit.rlim_cur = 4096;
    // Going over the limit also raises SIGXFSZ, which by default ends the process. Ignored, it
    // leaves just the failed write for printTo() to report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const QString failure = tactile.printTo(limited, *sheet);
    // Put back before any check can return early, since the limit holds for the whole process, log
    // files included.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QVERIFY2(failure.startsWith(prefix), qPrintable(failure));
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("il foglio di prima"));
    old.close();
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be found.
    QCOMPARE(QDir(scratch_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"rilievo.pdf"});

    // A printer that takes nothing: the system's own with no printer set
    // up (where one is, this would print on it: then it is left out).
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        QPrinter none(QPrinter::HighResolution);
        none.setOutputFormat(QPrinter::NativeFormat);
        QCOMPARE(tactile.printTo(none, *sheet),
                 prefix + QStringLiteral("non è stato possibile inviarlo alla stampante."));
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(pdf);
    // An empty string means success. The path is the same as before, now without the limit.
    QCOMPARE(tactile.printTo(printer, *sheet), QString());
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The old text began with "il fo", so the PDF signature proves the file was replaced.
    QCOMPARE(old.read(5), QByteArray("%PDF-"));
}

void TactilePrintTest::printThroughTheDialogIsSaidAfterIt() {
    plot::Form4* form4 = firstPlot();
    QVERIFY(form4);
    MessageBoxWatcher boxes;
    plot::PictureActions& actions = form4->pictureActions();
    const QString pdf = scratch_->filePath(QStringLiteral("rilievo.pdf"));
    // The dialog opens on the session's printer as it was left: to this file.
    form4->findChild<plot::TactilePrint*>()->printer().setOutputFileName(pdf);
    QString browseName;
    QString heardInTheDialog;
    QTimer answer;
    answer.setInterval(5);
    connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            // Stopped before answering, so no later tick can accept a second time.
            answer.stop();
            for (auto* button : dialog->findChildren<QAbstractButton*>()) {
                // The browse button shows only three dots, which tell a screen reader nothing; its
                // accessible name has to say what it does.
                if (button->text() == QLatin1String("...")) {
                    browseName = button->accessibleName();
                }
            }
            // Taken while the dialog is still open, to prove below that the result was not
            // announced too early.
            heardInTheDialog = heard();
            dialog->accept();
        }
    });
    answer.start();
    actions.printTactile();
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(browseName, QStringLiteral("Sfoglia"));
    QVERIFY2(!heardInTheDialog.startsWith(QStringLiteral("Foglio in rilievo")),
             qPrintable(heardInTheDialog));
    QVERIFY(QFileInfo(pdf).size() > 1000);
    const QString said = heard();
    QVERIFY2(said.startsWith(QStringLiteral("Foglio in rilievo stampato nel file «%1». Foglio in "
                                            "rilievo del paraboloide ellittico")
                                 .arg(pdf)),
             qPrintable(said));
}

void TactilePrintTest::sheetWithoutBrailleIsNotPrinted() {
    // Run by its own test with LOUIS_TABLEPATH on an empty folder.
    if (qEnvironmentVariableIsEmpty("BRAILLE_TEST_NO_TABLES")) {
        QSKIP("run by tactile_print_test_without_tables");
    }
    QDir empty(qEnvironmentVariable("LOUIS_TABLEPATH"));
    // QDir::System also lists broken links, which an earlier run may have left. Removing a link
    // leaves the table it points to alone.
    for (const QString& name : empty.entryList(QDir::Files | QDir::System)) {
        QVERIFY(empty.remove(name));
    }
    plot::Form4* form4 = firstPlot();
    QVERIFY(form4);
    MessageBoxWatcher boxes;
    bool dialogOpened = false;
    QTimer closer;
    // Never stopped, because printTactile() is called twice below. Rejecting the dialog closes it
    // with nothing printed.
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialogOpened = true;
            dialog->reject();
        }
    });
    closer.start();
    form4->pictureActions().printTactile();
    QTRY_COMPARE(boxes.texts().size(), 1);
    QCOMPARE(boxes.texts().constFirst(),
             QStringLiteral("Il foglio in rilievo non è stato stampato: non è stato possibile "
                            "caricare la tavola braille «it-it-comp6.utb» (del pacchetto "
                            "liblouis-data)."));
    // The tables are missed before the dialog opens, so the user is not asked to choose a printer
    // in vain.
    QVERIFY(!dialogOpened);

    // The tables installed meanwhile: the next print finds them.
    const QDir tables(QStringLiteral("/usr/share/liblouis/tables"));
    QVERIFY(tables.exists(QStringLiteral("it-it-comp6.utb")));
    // Every table is linked, not just the one named, because liblouis tables include one another.
    for (const QString& name : tables.entryList(QDir::Files)) {
        QVERIFY(QFile::exists(empty.filePath(name)) ||
                QFile::link(tables.filePath(name), empty.filePath(name)));
    }
    form4->pictureActions().printTactile();
    QTRY_VERIFY(dialogOpened);
    // Still the one box from the first attempt: the earlier failure was not remembered within the
    // process.
    QCOMPARE(boxes.texts().size(), 1);
}

QTEST_MAIN(TactilePrintTest)
#include "tactile_print_test.moc"
