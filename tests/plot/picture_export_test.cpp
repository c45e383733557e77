#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

#include "activation_wait.h"
#include "colour_masks.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "platform/controls.h"
#include "platform/image_surface.h"
#include "platform/translations.h"
#include "plot/form4.h"
#include "plot/picture_actions.h"
#include "program_walk.h"

// The plot window's picture out of the window, read back by other programs:
// Qt's and PIL's PNG readers, rsvg-convert for SVG, pdftoppm for PDF.
class PictureExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recordDrawsTheWindowsPlotsAgain();
    void pngAndCopyAreTheWindowsPixels();
    void vectorFilesPutTheDotsWhereTheWindowHasThem_data();
    void vectorFilesPutTheDotsWhereTheWindowHasThem();
    void printIsRoundOnPaper();
    void failedSavesKeepThePlotAndSaySo();
    void saveDialogProposesAndRemembers();
    void menuOnTheDrawingAndShortcuts();
    void qtSpeaksItalian();

private:
    plot::Form4* plot(const QString& q, const QString& m, const QString& p, bool ellipse);
    QString tool(const QString& name);

    std::unique_ptr<app::WindowFlow> flow_;
    std::unique_ptr<MessageBoxWatcher> boxes_;
    std::unique_ptr<QTemporaryDir> scratch_;
};

namespace {

QImage run(const QString& program, const QStringList& arguments, const QString& output) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return QImage();
    }
    return QImage(output);
}

// Answers the next modal file dialog with `answer`, as a user would.
void whenFileDialogOpens(std::function<void(QFileDialog&)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start();
}

// The pixels alone, without the density they are shown at.
QImage plain(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

// Saves through the dialog: the name typed into its field, then "Salva".
void typeAndAccept(QFileDialog& dialog, const QString& name) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    field->setText(name);
    QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

void PictureExportTest::initTestCase() {
    useProgramFontsAndItalian();
}

void PictureExportTest::init() {
    flow_ = std::make_unique<app::WindowFlow>();
    QVERIFY(walkToParameters(*flow_, 12));  // Incr 0.75
    boxes_ = std::make_unique<MessageBoxWatcher>();
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
}

void PictureExportTest::cleanup() {
    boxes_.reset();
    flow_.reset();
    scratch_.reset();
}

QString PictureExportTest::tool(const QString& name) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) {
        qWarning("%s is not installed (the test command installs it)", qPrintable(name));
    }
    return path;
}

// One more plot from the parameter window: it must be the active window.
plot::Form4* PictureExportTest::plot(const QString& q, const QString& m, const QString& p,
                                     bool ellipse) {
    parameters::Form3* form3 = flow_->form3();
    form3->Text1->setText(q);
    form3->Text2->setText(m);
    form3->Text3->setText(p);
    (ellipse ? form3->Option1 : form3->Option2)->click();
    form3->Command2->click();
    plot::Form4* form4 = flow_->form4();
    if (form4 == nullptr || !waitForActivation(form4)) {
        return nullptr;
    }
    return form4;
}

void PictureExportTest::recordDrawsTheWindowsPlotsAgain() {
    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    form4->Command1->click();  // "RIPRENDI"
    QVERIFY(waitForActivation(flow_->form3()));
    QVERIFY(plot("10", "20", "30", false));
    QCOMPARE(form4->record().plots().size(), std::size_t{2});
    QCOMPARE(form4->record().plots()[0].Miocolor, std::int16_t{0});
    QCOMPARE(form4->record().plots()[1].Miocolor, std::int16_t{1});
    QCOMPARE(form4->record().plots()[1].Codip, 2);

    // Drawn again into an image of the same size: the same pixels.
    const platform::ImageSurface& shown = form4->drawing();
    const QColor background = form4->palette().color(QPalette::Window);
    platform::ImageSurface again(platform::Rgb{static_cast<std::uint8_t>(background.red()),
                                               static_cast<std::uint8_t>(background.green()),
                                               static_cast<std::uint8_t>(background.blue())});
    again.setClientArea(shown.clientArea(), shown.devicePixelRatio());
    form4->record().replay(again);
    // (The window's image may be larger than the window: it only grows.)
    QCOMPARE(again.image(), shown.image().copy(QRect(QPoint(0, 0), again.image().size())));

    form4->Command2->click();  // "Cancella e riprendi" forgets them
    QVERIFY(waitForActivation(flow_->form3()));
    QVERIFY(form4->record().empty());
}

void PictureExportTest::pngAndCopyAreTheWindowsPixels() {
    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    plot::PictureActions& actions = form4->pictureActions();
    // What the window shows: its image, as far as the window reaches.
    const QImage window = plain(actions.pixels());
    QCOMPARE(window.size(), form4->size() * form4->devicePixelRatioF());
    QCOMPARE(window, plain(form4->drawing().image().copy(QRect(QPoint(0, 0), window.size()))));

    const QString path = scratch_->filePath(QStringLiteral("grafico.png"));
    QCOMPARE(actions.saveTo(path), QString());
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage read = reader.read();
    QCOMPARE(plain(read), window);
    // Tagged with the screen's density, so that a document shows it at the
    // size the window does.
    QCOMPARE(read.dotsPerMeterX(), qRound(96 / 0.0254 * form4->devicePixelRatioF()));

    // PIL reads the same file, as a document editor's importer would.
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess pil;
    pil.start(python, {QStringLiteral("-c"),
                       QStringLiteral("import sys; from PIL import Image; "
                                      "sys.stdout.buffer.write(Image.open(sys.argv[1])"
                                      ".convert('RGB').tobytes())"),
                       path});
    QVERIFY(pil.waitForFinished(60000));
    QVERIFY2(pil.exitCode() == 0, pil.readAllStandardError().constData());
    const QByteArray rgb = pil.readAllStandardOutput();
    QCOMPARE(rgb.size(), window.width() * window.height() * 3);
    const QImage pilImage(reinterpret_cast<const uchar*>(rgb.constData()), window.width(),
                          window.height(), window.width() * 3, QImage::Format_RGB888);
    QCOMPARE(plain(pilImage), window);

    QGuiApplication::clipboard()->clear();
    actions.copyImage();
    QCOMPARE(plain(QGuiApplication::clipboard()->image()), window);
}

void PictureExportTest::vectorFilesPutTheDotsWhereTheWindowHasThem_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("plots");
    QTest::newRow("SVG, one plot") << "svg" << 1;
    QTest::newRow("SVG, three plots over each other") << "svg" << 3;
    QTest::newRow("PDF, one plot") << "pdf" << 1;
    QTest::newRow("PDF, three plots over each other") << "pdf" << 3;
}

void PictureExportTest::vectorFilesPutTheDotsWhereTheWindowHasThem() {
    QFETCH(QString, extension);
    QFETCH(int, plots);
    // The defaults in navy, then a hyperbola in green and a wider ellipse
    // in teal, each over the last.
    const struct {
        const char *q, *m, *p;
        bool ellipse;
    } kPlots[] = {{"20", "10", "30", true}, {"10", "20", "30", false}, {"30", "15", "20", true}};
    plot::Form4* form4 = nullptr;
    for (int i = 0; i < plots; ++i) {
        if (form4 != nullptr) {
            form4->Command1->click();
            QVERIFY(waitForActivation(flow_->form3()));
        }
        form4 = plot(kPlots[i].q, kPlots[i].m, kPlots[i].p, kPlots[i].ellipse);
        QVERIFY(form4);
    }
    const QImage window = form4->pictureActions().pixels();
    const QString file = scratch_->filePath(QStringLiteral("grafico.") + extension);
    QCOMPARE(form4->pictureActions().saveTo(file), QString());

    const QString width = QString::number(window.width());
    const QString height = QString::number(window.height());
    QImage rendered;
    if (extension == QLatin1String("svg")) {
        const QString rsvg = tool(QStringLiteral("rsvg-convert"));
        QVERIFY(!rsvg.isEmpty());
        const QString png = file + QStringLiteral(".png");
        rendered = run(rsvg,
                       {QStringLiteral("-w"), width, QStringLiteral("-h"), height,
                        QStringLiteral("-o"), png, file},
                       png);
    } else {
        const QString pdftoppm = tool(QStringLiteral("pdftoppm"));
        QVERIFY(!pdftoppm.isEmpty());
        // At the window's density (96 dots per inch for one logical pixel):
        // the page reaches up to a point beyond the picture.
        const QString stem = file + QStringLiteral("-page");
        rendered = run(pdftoppm,
                       {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                        QString::number(96 * form4->devicePixelRatioF()), file, stem},
                       stem + QStringLiteral(".png"));
        QVERIFY(rendered.width() >= window.width() && rendered.width() <= window.width() + 3);
        QVERIFY(rendered.height() >= window.height() && rendered.height() <= window.height() + 3);
        rendered = rendered.copy(window.rect());
    }
    QCOMPARE(rendered.size(), window.size());

    const QRgb background = form4->palette().color(QPalette::Window).rgb();
    const MaskComparison masks = compareMasks(window, background, rendered);
    qInfo("%s: %lld bytes; %d window pixels, %d missing; %d rendered, %d stray",
          qPrintable(extension), static_cast<long long>(QFileInfo(file).size()), masks.windowPixels,
          masks.missing, masks.renderedPixels, masks.stray);
    QVERIFY(masks.windowPixels > 10000);
    // Smoothing may leave under half of a colour on a pixel that only a
    // sliver of a dot shows in the window (one pixel between later dots):
    // allow a few of those, a quarter of a percent.
    QVERIFY2(masks.missing * 400 <= masks.windowPixels, qPrintable(masks.examples.join(u'\n')));
    QVERIFY2(masks.stray * 400 <= masks.renderedPixels, qPrintable(masks.examples.join(u'\n')));
}

namespace {
// The box around the pixels of a strong colour (the dots, not the black
// axis, not the grey or white background).
QRect colouredBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int spread =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            if (spread > 100) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}
}  // namespace

void PictureExportTest::printIsRoundOnPaper() {
    // q = m with p = 0: rings round the centre, which fill a disc of radius q.
    plot::Form4* form4 = plot("20", "20", "0", true);
    QVERIFY(form4);
    // A window far wider than the calibration's shape, so that the disc on
    // it is an ellipse: 900 / 200 pixels per unit across, 420 / 150 down.
    form4->showNormal();
    form4->resize(900, 420);
    QTRY_COMPARE(form4->size(), QSize(900, 420));
    form4->Command2->click();
    QVERIFY(waitForActivation(flow_->form3()));
    flow_->form3()->Command2->click();
    QVERIFY(waitForActivation(form4));
    QCOMPARE(form4->drawing().clientArea(), QSize(900, 420));
    const QRect onScreen = colouredBox(form4->pictureActions().pixels());
    QVERIFY2(onScreen.width() > onScreen.height() * 1.4,
             qPrintable(QStringLiteral("%1 x %2").arg(onScreen.width()).arg(onScreen.height())));

    QPrinter& printer = form4->pictureActions().printer();
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    const QString pdf = scratch_->filePath(QStringLiteral("stampa.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    form4->pictureActions().printTo(printer);

    const QString pdftoppm = tool(QStringLiteral("pdftoppm"));
    QVERIFY(!pdftoppm.isEmpty());
    const QString stem = scratch_->filePath(QStringLiteral("pagina"));
    const QImage page = run(pdftoppm,
                            {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                             QStringLiteral("-r"), QStringLiteral("100"), pdf, stem},
                            stem + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());  // landscape
    const QRect onPaper = colouredBox(page);
    qInfo("disc on screen %d x %d pixels, on paper %d x %d", onScreen.width(), onScreen.height(),
          onPaper.width(), onPaper.height());
    QVERIFY(onPaper.width() > 150);
    QVERIFY2(std::abs(onPaper.width() - onPaper.height()) <= 2,
             qPrintable(QStringLiteral("%1 x %2").arg(onPaper.width()).arg(onPaper.height())));
}

void PictureExportTest::failedSavesKeepThePlotAndSaySo() {
    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    plot::PictureActions& actions = form4->pictureActions();
    const QImage before = form4->drawing().image().copy();
    const std::int16_t colour = flow_->form3()->Miocolor;

    // A folder no one may write into. Root may write anywhere: the file
    // checks of this thread then run as nobody.
    QFile::setPermissions(scratch_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther);
    const QString folder = scratch_->filePath(QStringLiteral("sola lettura"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QFile::setPermissions(
        folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const QString target = QDir(folder).filePath(QStringLiteral("grafico.png"));
    whenFileDialogOpens([&](QFileDialog& dialog) { typeAndAccept(dialog, target); });
    const bool root = geteuid() == 0;
    if (root) {
        setfsuid(65534);
    }
    actions.save();
    if (root) {
        setfsuid(0);
    }
    QCOMPARE(boxes_->texts(),
             QStringList{QStringLiteral("L'immagine non è stata salvata: non si può scrivere "
                                        "nella cartella «%1».")
                             .arg(folder)});
    QVERIFY(!QFile::exists(target));
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(form4->drawing().image(), before);
    QCOMPARE(form4->record().plots().size(), std::size_t{1});
    QCOMPARE(flow_->form3()->Miocolor, colour);  // closing the dialogs drew no plot

    // A name of another type: nothing is written.
    const QString jpeg = scratch_->filePath(QStringLiteral("grafico.jpg"));
    QCOMPARE(actions.saveTo(jpeg), QStringLiteral("L'immagine non è stata salvata: il nome del "
                                                  "file deve finire con .png, .svg o .pdf."));
    QVERIFY(!QFile::exists(jpeg));

    // A write that fails half way (a full disk; here a limit on file sizes):
    // the file that was there stays whole.
    const QString existing = scratch_->filePath(QStringLiteral("grafico.svg"));
    {
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("il disegno di prima");
    }
    rlimit limit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlimit saved = limit;
    limit.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const QString failure = actions.saveTo(existing);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(failure, QStringLiteral("L'immagine non è stata salvata: errore di scrittura del "
                                     "file «%1».")
                          .arg(existing));
    QFile old(existing);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("il disegno di prima"));
    QCOMPARE(QDir(scratch_->path()).entryList(QDir::Files), QStringList{"grafico.svg"});
    QCOMPARE(form4->drawing().image(), before);
}

void PictureExportTest::saveDialogProposesAndRemembers() {
    // The user's pictures folder, here in a home of the test's own.
    const QString home = scratch_->filePath(QStringLiteral("casa"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/Pictures")));
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    const QString pictures =
        QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).canonicalPath();
    QCOMPARE(pictures, QDir(home + QStringLiteral("/Pictures")).canonicalPath());

    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    plot::PictureActions& actions = form4->pictureActions();
    QString shownFolder, shownName;
    whenFileDialogOpens([&](QFileDialog& dialog) {
        shownFolder = dialog.directory().canonicalPath();
        shownName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        // The SVG type from the list, then a name without extension.
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(dialog.selectedNameFilter(), QStringLiteral("Disegno vettoriale SVG (*.svg)"));
        typeAndAccept(dialog, QStringLiteral("grafico"));
    });
    actions.save();
    QCOMPARE(shownFolder, pictures);
    QCOMPARE(shownName, QStringLiteral("paraboloide.png"));
    const QString saved = QDir(pictures).filePath(QStringLiteral("grafico.svg"));
    QVERIFY(QFileInfo(saved).size() > 1000);
    QCOMPARE(boxes_->texts(), QStringList());

    // The next save starts from that file, and asks before replacing it:
    // "no" leaves the dialog open and the file as it was.
    const QByteArray first = [&saved] {
        QFile file(saved);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    form4->Command1->click();
    QVERIFY(waitForActivation(flow_->form3()));
    QVERIFY(plot("10", "20", "30", false));
    bool stillOpen = false;
    whenFileDialogOpens([&](QFileDialog& dialog) {
        shownFolder = dialog.directory().canonicalPath();
        shownName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        typeAndAccept(dialog, shownName);  // the watcher answers the question with "no"
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    actions.save();
    QCOMPARE(shownFolder, pictures);
    QCOMPARE(shownName, QStringLiteral("grafico.svg"));
    QVERIFY(stillOpen);
    QCOMPARE(boxes_->seen().size(), 1);
    QVERIFY2(boxes_->texts().constFirst().contains(QStringLiteral("grafico.svg")),
             qPrintable(boxes_->texts().constFirst()));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), first);
    qputenv("HOME", oldHome);
    if (oldConfig.isEmpty()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
}

void PictureExportTest::menuOnTheDrawingAndShortcuts() {
    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    plot::PictureActions& actions = form4->pictureActions();
    QMenu* menu = actions.menu();
    QStringList texts;
    QList<QKeySequence> keys;
    for (const QAction* action : menu->actions()) {
        texts << action->text();
        keys << action->shortcut();
    }
    QCOMPARE(texts, (QStringList{"Copia immagine", "Salva immagine...", "Stampa...",
                                 "Stampa in rilievo..."}));
    QCOMPARE(keys, (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_C),
                                        QKeySequence(Qt::CTRL | Qt::Key_S),
                                        QKeySequence(Qt::CTRL | Qt::Key_P),
                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}));

    // The right button on the drawing opens the menu where it was pressed.
    const QPoint onDrawing(form4->width() / 2, form4->height() - 40);
    QContextMenuEvent click(QContextMenuEvent::Mouse, onDrawing, form4->mapToGlobal(onDrawing));
    QApplication::sendEvent(form4, &click);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    QTRY_VERIFY(!menu->isVisible());

    // On a button it is not the drawing's menu.
    const QPoint onButton = form4->Command1->rect().center();
    QContextMenuEvent onCommand(QContextMenuEvent::Mouse, onButton,
                                form4->Command1->mapToGlobal(onButton));
    QApplication::sendEvent(form4->Command1, &onCommand);
    settle();
    QVERIFY(!menu->isVisible());

    // The menu key asks the button with the focus, which passes it on.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2),
                          form4->Command3->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(form4->Command3, &key);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    QTRY_VERIFY(!menu->isVisible());

    // Ctrl+C anywhere in the window copies the picture.
    QGuiApplication::clipboard()->clear();
    // (The offscreen platform leaves no window active after a popup.)
    form4->activateWindow();
    QVERIFY(waitForActivation(form4));
    QTest::keyClick(form4, Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
    QCOMPARE(plain(QGuiApplication::clipboard()->image()), plain(actions.pixels()));

    // The window's buttons and their order are as they were.
    QCOMPARE(form4->Command3->nextInFocusChain(), form4->Command2);
    QCOMPARE(form4->Command2->nextInFocusChain(), form4->Command1);
    QCOMPARE(flow_->form3()->Miocolor, std::int16_t{1});
}

void PictureExportTest::qtSpeaksItalian() {
    QVERIFY(platform::installQtTranslations(*qApp));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << action->text().remove(u'&').section(u'\t', 0, 0);
    }
    QVERIFY2(texts.contains(QStringLiteral("Copia")) && texts.contains(QStringLiteral("Incolla")),
             qPrintable(texts.join(u',')));
}

QTEST_MAIN(PictureExportTest)
#include "picture_export_test.moc"
