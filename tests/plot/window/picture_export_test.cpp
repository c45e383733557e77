// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <functional>

#include "activation_wait.h"
#include "colour_masks.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "platform/picture/picture_files.h"
#include "platform/windowing/window_pixels.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/image_surface.h"
#include "platform/widgets/session_settings.h"
#include "platform/widgets/translations.h"
#include "plot/window/form4.h"
#include "plot/window/picture_actions.h"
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
    void filesHoldWhatAnOddPlatformWindowShows();
    void dotsOfOneColourKeepTheirSizes_data();
    void dotsOfOneColourKeepTheirSizes();
    void printIsRoundOnPaper();
    void failedSavesKeepThePlotAndSaySo();
    void failedPrintSaysSo();
    void emptyWindowIsRefusedAlike();
    void wrongPlacesAreNamed_data();
    void wrongPlacesAreNamed();
    void replacingKeepsTheFileWhole_data();
    void replacingKeepsTheFileWhole();
    void proposedFolder_data();
    void proposedFolder();
    void saveDialogProposesAndRemembers();
    void menuOnTheDrawingAndShortcuts();
    void qtSpeaksItalian();

private:
    plot::Form4* plot(const QString& q, const QString& m, const QString& p, bool ellipse);
    QString tool(const QString& name);

    std::unique_ptr<app::WindowFlow> flow_;
    std::unique_ptr<MessageBoxWatcher> boxes_;
    std::unique_ptr<QTemporaryDir> scratch_;
    // The user's configuration folder for the whole run: the program must
    // leave nothing in it.
    QTemporaryDir config_;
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

// A vector file as a viewer shows it at `ratio` device pixels per CSS pixel:
// rsvg-convert for SVG, pdftoppm for PDF (96 dots per inch for each).
QImage renderAtDensity(const QString& file, double ratio) {
    const bool svg = file.endsWith(QLatin1String(".svg"));
    const QString program = QStandardPaths::findExecutable(svg ? QStringLiteral("rsvg-convert")
                                                               : QStringLiteral("pdftoppm"));
    if (program.isEmpty()) {
        qWarning("%s is not installed (the test command installs it)",
                 svg ? "rsvg-convert" : "pdftoppm");
        return QImage();
    }
    if (svg) {
        const QString png = file + QStringLiteral(".png");
        return run(program,
                   {QStringLiteral("-z"), QString::number(ratio), QStringLiteral("-o"), png, file},
                   png);
    }
    const QString stem = file + QStringLiteral("-page");
    return run(program,
               {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                QString::number(96 * ratio), file, stem},
               stem + QStringLiteral(".png"));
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
    // Before anything reads settings: Qt takes the folder once, at the first.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    platform::keepSettingsForTheSession();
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
    QTest::addColumn<QSize>("window");  // empty: maximized
    QTest::newRow("SVG, one plot") << "svg" << 1 << QSize();
    QTest::newRow("SVG, three plots over each other") << "svg" << 3 << QSize();
    QTest::newRow("PDF, one plot") << "pdf" << 1 << QSize();
    QTest::newRow("PDF, three plots over each other") << "pdf" << 3 << QSize();
    // Three quarters of a point a pixel: these are no whole number of points.
    QTest::newRow("SVG, 799 x 453") << "svg" << 1 << QSize(799, 453);
    QTest::newRow("PDF, 799 x 453") << "pdf" << 1 << QSize(799, 453);
    QTest::newRow("PDF, 722 x 510") << "pdf" << 1 << QSize(722, 510);
}

void PictureExportTest::vectorFilesPutTheDotsWhereTheWindowHasThem() {
    QFETCH(QString, extension);
    QFETCH(int, plots);
    QFETCH(QSize, window);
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
    if (!window.isEmpty()) {
        form4->showNormal();
        form4->resize(window);
        QTRY_COMPARE(form4->size(), window);
        form4->Command2->click();  // cleared, and drawn again at this size
        QVERIFY(waitForActivation(flow_->form3()));
        flow_->form3()->Command2->click();
        QVERIFY(waitForActivation(form4));
        QCOMPARE(form4->drawing().clientArea(), window);
    }
    const QImage shown = form4->pictureActions().pixels();
    const QString file = scratch_->filePath(QStringLiteral("grafico.") + extension);
    QCOMPARE(form4->pictureActions().saveTo(file), QString());

    // Rendered at the window's density, the file is as large as the window.
    const double ratio = form4->devicePixelRatioF();
    const QImage rendered = renderAtDensity(file, ratio);
    QCOMPARE(rendered.size(), shown.size());
    if (extension == QLatin1String("pdf")) {
        // To the point: a renderer rounds a page a fraction of a pixel short up.
        QProcess info;
        info.start(tool(QStringLiteral("pdfinfo")), {file});
        QVERIFY(info.waitForFinished(60000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size: *([0-9.]+) x ([0-9.]+) pts")).match(text);
        QVERIFY2(size.hasMatch(), qPrintable(text));
        QCOMPARE(size.captured(1).toDouble(), shown.width() / ratio * 0.75);
        QCOMPARE(size.captured(2).toDouble(), shown.height() / ratio * 0.75);
    }

    const QRgb background = form4->palette().color(QPalette::Window).rgb();
    const MaskComparison masks = compareMasks(shown, background, rendered);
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

void PictureExportTest::filesHoldWhatAnOddPlatformWindowShows() {
    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    form4->showNormal();
    // The window manager makes the platform window an odd number of device
    // pixels across and high: at ratio 2 that is half a logical pixel, and Qt
    // rounds the window's logical size up, one device pixel past the window.
    const QSize native(1001, 601);
    const double ratio = form4->devicePixelRatioF();
    form4->resize((QSizeF(native) / ratio).toSize());
    QTRY_COMPARE(form4->size(), (QSizeF(native) / ratio).toSize());
    form4->Command2->click();  // drawn again at this size
    QVERIFY(waitForActivation(flow_->form3()));
    flow_->form3()->Command2->click();
    QVERIFY(waitForActivation(form4));
    platform::resizePlatformWindow(*form4, native);
    settle();
    QCOMPARE(platform::platformDeviceSize(*form4), native);
    QCOMPARE(form4->size(), (QSizeF(native) / ratio).toSize());

    plot::PictureActions& actions = form4->pictureActions();
    const QImage pixels = plain(actions.pixels());
    QCOMPARE(pixels.size(), native);
    QCOMPARE(pixels, plain(form4->drawing().image().copy(QRect(QPoint(0, 0), native))));
    QGuiApplication::clipboard()->clear();
    actions.copyImage();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), native);
    for (const char* extension : {"png", "svg", "pdf"}) {
        const QString file = scratch_->filePath(QStringLiteral("grafico.") + extension);
        QCOMPARE(actions.saveTo(file), QString());
        const QImage read =
            QLatin1String(extension) == "png" ? QImage(file) : renderAtDensity(file, ratio);
        QCOMPARE(read.size(), native);
    }
}

void PictureExportTest::dotsOfOneColourKeepTheirSizes_data() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("SVG") << "svg";
    QTest::newRow("PDF") << "pdf";
}

void PictureExportTest::dotsOfOneColourKeepTheirSizes() {
    QFETCH(QString, extension);
    // A plot in colour number 12 (activations without AVANTI take the colour
    // there) is the pure red of the principal sections: only the pen tells
    // its dots from the sections' larger ones.
    const double diameters[] = {2, 4, 2, 4};
    platform::Picture picture;
    picture.area = {100, 20, 1.0};
    for (int i = 0; i < 4; ++i) {
        platform::PictureMark dot;
        dot.x1 = dot.x2 = 15 + 20 * i;
        dot.y1 = dot.y2 = 10;
        dot.width = diameters[i];
        dot.colour = platform::kPureRed;
        picture.marks.push_back(dot);
    }
    const QString file = scratch_->filePath(QStringLiteral("rosso.") + extension);
    const std::optional<QByteArray> bytes = platform::bytesOf([&](QIODevice& device) {
        extension == QLatin1String("svg") ? platform::writeSvg(device, picture)
                                          : platform::writePdf(device, picture);
        return true;
    });
    QVERIFY(bytes);
    QCOMPARE(platform::saveWhole(file, *bytes), QString());
    constexpr int kZoom = 8;
    const QImage rendered = renderAtDensity(file, kZoom);
    QCOMPARE(rendered.size(), QSize(100, 20) * kZoom);
    for (int i = 0; i < 4; ++i) {
        // Each disc alone in its 20 pixels: its width where it is half red.
        int left = -1, right = -1;
        const int y = 10 * kZoom;
        for (int x = (5 + 20 * i) * kZoom; x < (25 + 20 * i) * kZoom; ++x) {
            const QRgb pixel = rendered.pixel(x, y);  // on white, or on nothing
            if (qAlpha(pixel) >= 128 && qGreen(pixel) < 128) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        const double width = right < 0 ? 0.0 : double(right - left + 1) / kZoom;
        QVERIFY2(std::abs(width - diameters[i]) <= 0.25,
                 qPrintable(QStringLiteral("dot %1: %2 pixels wide, not %3")
                                .arg(i)
                                .arg(width)
                                .arg(diameters[i])));
    }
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
    // Two plots under two calibrations: the print takes the last one's shape.
    // The first, at Incr 0.91, draws nothing (q = m = 0: no number).
    const auto calibrate = [this](int scrollValue) {
        QVERIFY(bringToFront(flow_->form2()));
        flow_->form2()->HScroll1->setValue(scrollValue);
        flow_->form2()->Command1->click();
        QVERIFY(waitForActivation(flow_->form3()));
    };
    calibrate(20);
    QVERIFY(plot("0", "0", "0", true));
    form4->Command1->click();
    QVERIFY(waitForActivation(flow_->form3()));
    calibrate(12);
    QVERIFY(plot("20", "20", "0", true));
    QCOMPARE(form4->record().plots().size(), std::size_t{2});
    QCOMPARE(form4->record().plots().front().Incr, 0.91);
    QCOMPARE(form4->drawing().clientArea(), QSize(900, 420));
    const QImage shown = form4->pictureActions().pixels();
    const QRect onScreen = colouredBox(shown);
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
    // As wide on the printed frame as on the window: the frame as large as
    // the printable area takes it at the calibration's shape.
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Inch);
    const double frameWidth = std::min(printable.width(), printable.height() / 0.75) * 100;
    const double expected = frameWidth * onScreen.width() / shown.width();
    QVERIFY2(
        std::abs(onPaper.width() - expected) <= expected * 0.03,
        qPrintable(QStringLiteral("%1 pixels wide, not %2").arg(onPaper.width()).arg(expected)));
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
    QCOMPARE(failure,
             QStringLiteral("L'immagine non è stata salvata: errore durante la scrittura del "
                            "file «%1».")
                 .arg(existing));
    QFile old(existing);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("il disegno di prima"));
    QCOMPARE(QDir(scratch_->path()).entryList(QDir::Files), QStringList{"grafico.svg"});
    QCOMPARE(form4->drawing().image(), before);
}

void PictureExportTest::failedPrintSaysSo() {
    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    plot::PictureActions& actions = form4->pictureActions();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A file in a missing folder: named, as a save names it.
    const QString nowhere = scratch_->filePath(QStringLiteral("manca/stampa.pdf"));
    printer.setOutputFileName(nowhere);
    QCOMPARE(actions.printTo(printer),
             QStringLiteral("L'immagine non è stata stampata: la cartella «%1» non esiste.")
                 .arg(QFileInfo(nowhere).absolutePath()));
    QVERIFY(!QFile::exists(nowhere));

    // A write that fails half way: the file that was there stays whole, and
    // no temporary file is left beside it.
    const QString pdf = scratch_->filePath(QStringLiteral("stampa.pdf"));
    {
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("la stampa di prima");
    }
    printer.setOutputFileName(pdf);
    rlimit limit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlimit saved = limit;
    limit.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const QString failure = actions.printTo(printer);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QVERIFY2(failure.startsWith(QStringLiteral("L'immagine non è stata stampata: ")),
             qPrintable(failure));
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("la stampa di prima"));
    old.close();
    QCOMPARE(QDir(scratch_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"stampa.pdf"});
    QCOMPARE(printer.outputFileName(), pdf);  // the printer keeps the user's choice

    // A printer that takes the page says nothing, and the file is a PDF.
    // (Qt's PDF printer writes nothing more once a write of its failed.)
    QPrinter fresh(QPrinter::HighResolution);
    fresh.setOutputFileName(pdf);
    QCOMPARE(actions.printTo(fresh), QString());
    QVERIFY(QFileInfo(pdf).size() > 1000);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QVERIFY(old.read(5) == "%PDF-");
}

void PictureExportTest::emptyWindowIsRefusedAlike() {
    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    plot::PictureActions& actions = form4->pictureActions();
    form4->Command2->click();  // "Cancella e riprendi"
    QVERIFY(waitForActivation(flow_->form3()));
    // Any dialog opened on an empty window is a fault: it is closed and kept.
    QStringList dialogs;
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, [&dialogs] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            dialog && !dialog->inherits("QMessageBox")) {
            dialogs << dialog->windowTitle();
            dialog->reject();
        }
    });
    closer.start();
    const QString pdf = scratch_->filePath(QStringLiteral("vuoto.pdf"));
    const struct {
        const char* name;
        std::function<void()> act;
        QString said;
    } rows[] = {
        {"save", [&] { actions.save(); }, QStringLiteral("salvare")},
        {"print", [&] { actions.print(); }, QStringLiteral("stampare")},
        {"print in relief", [&] { actions.printTactile(); }, QStringLiteral("stampare in rilievo")},
    };
    for (const auto& row : rows) {
        boxes_->forget();
        row.act();
        QTRY_COMPARE(boxes_->texts().size(), 1);
        QCOMPARE(boxes_->texts().constFirst(),
                 QStringLiteral("Non c'è nessun grafico da %1: la finestra del grafico è vuota.")
                     .arg(row.said));
        QVERIFY2(dialogs.isEmpty(), row.name);
    }
    // Without the dialogs, as the tests and the keys call them.
    QCOMPARE(actions.saveTo(pdf),
             QStringLiteral("Non c'è nessun grafico da salvare: la finestra del grafico è vuota."));
    QPrinter printer;
    printer.setOutputFileName(pdf);
    QCOMPARE(
        actions.printTo(printer),
        QStringLiteral("Non c'è nessun grafico da stampare: la finestra del grafico è vuota."));
    QVERIFY(!QFile::exists(pdf));
}

void PictureExportTest::wrongPlacesAreNamed_data() {
    QTest::addColumn<QString>("name");    // under the scratch folder
    QTest::addColumn<QString>("why");     // after "L'immagine non è stata salvata: "
    QTest::addColumn<QString>("naming");  // the place the message names
    QTest::newRow("a folder that is not there") << "manca/anche/grafico.png"
                                                << "la cartella «%1» non esiste."
                                                << "manca/anche";
    QTest::newRow("a file where a folder should be") << "testo.txt/grafico.png"
                                                     << "«%1» è un file, non una cartella."
                                                     << "testo.txt";
    QTest::newRow("a file further up the path") << "testo.txt/sotto/grafico.png"
                                                << "«%1» è un file, non una cartella."
                                                << "testo.txt";
    QTest::newRow("a folder where the file should be") << "cartella.png"
                                                       << "«%1» è una cartella, non un file."
                                                       << "cartella.png";
    QTest::newRow("a name longer than the file system takes")
        << QString(252, u'a') + ".png"
        << "il nome del file è troppo lungo (al massimo 255 byte)."
        << "";
}

void PictureExportTest::wrongPlacesAreNamed() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    QFETCH(QString, naming);
    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    const QDir scratch(scratch_->path());
    {
        QFile text(scratch.filePath(QStringLiteral("testo.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("appunti");
    }
    QVERIFY(scratch.mkdir(QStringLiteral("cartella.png")));
    const QStringList before = scratch.entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    if (why.contains(QLatin1String("%1"))) {
        why = why.arg(scratch.filePath(naming));
    }
    QCOMPARE(form4->pictureActions().saveTo(scratch.filePath(name)),
             QStringLiteral("L'immagine non è stata salvata: ") + why);
    QCOMPARE(scratch.entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    QVERIFY(QDir(scratch.filePath(QStringLiteral("cartella.png"))).isEmpty());
}

void PictureExportTest::replacingKeepsTheFileWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fails");  // a limit on file sizes stops the write half way
    // 250 bytes: a temporary name of the file's own and seven more would not
    // fit in the 255 a name may have.
    const QString accented = QStringLiteral("è") + QString(244, u'a') + QStringLiteral(".svg");
    QCOMPARE(QFile::encodeName(accented).size(), 250);
    QTest::newRow("a short name") << "grafico.svg" << false;
    QTest::newRow("a name of 249 bytes") << QString(245, u'g') + ".svg" << false;
    QTest::newRow("a name of 250 bytes") << QString(246, u'g') + ".svg" << false;
    QTest::newRow("a name of 255 bytes, the longest") << QString(251, u'g') + ".svg" << false;
    QTest::newRow("250 bytes, one letter of two") << accented << false;
    QTest::newRow("250 bytes, a write that fails half way") << accented << true;
}

void PictureExportTest::replacingKeepsTheFileWhole() {
    QFETCH(QString, name);
    QFETCH(bool, fails);
    plot::Form4* form4 = plot("20", "10", "30", true);
    QVERIFY(form4);
    const QString existing = scratch_->filePath(name);
    {
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("il disegno di prima");
    }
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // (Those of the user running the test come from the owner's, or from being root.)
    const QFile::Permissions ofTheFile = ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QVERIFY(QFile::setPermissions(existing, permissions));

    rlimit limit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlimit saved = limit;
    limit.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (fails) {
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    }
    const QString failure = form4->pictureActions().saveTo(existing);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    if (fails) {
        QCOMPARE(failure,
                 QStringLiteral(
                     "L'immagine non è stata salvata: errore durante la scrittura del file «%1».")
                     .arg(existing));
        QCOMPARE(contents, QByteArray("il disegno di prima"));
    } else {
        QCOMPARE(failure, QString());
        QVERIFY2(contents.startsWith("<?xml") && contents.contains("</svg>"),
                 contents.left(100).constData());
        QCOMPARE(QFileInfo(existing).permissions() & ofTheFile, permissions);
    }
    // Nothing beside it: no temporary file is left behind.
    QCOMPARE(
        QDir(scratch_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
        QStringList{name});
}

void PictureExportTest::proposedFolder_data() {
    QTest::addColumn<bool>("picturesFolder");
    QTest::newRow("the pictures folder") << true;
    QTest::newRow("no pictures folder: the home folder") << false;
}

void PictureExportTest::proposedFolder() {
    QFETCH(bool, picturesFolder);
    const QString home = scratch_->filePath(QStringLiteral("casa"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config")));
    if (picturesFolder) {
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Pictures")));
    }
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    plot::Form4* form4 = plot("20", "10", "30", true);
    const QString proposed = form4 ? form4->pictureActions().proposedPath() : QString();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    QVERIFY(form4);
    QCOMPARE(proposed,
             (picturesFolder ? home + QStringLiteral("/Pictures") : home) + "/paraboloide.png");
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
    // The dialogs, one accepted and one cancelled, left nothing in the
    // configuration folders for the next run.
    for (const QString& config : {config_.path(), home + QStringLiteral("/.config")}) {
        QCOMPARE(QDir(config).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }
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
    QCOMPARE(texts,
             (QStringList{"Copia immagine", "Salva immagine…", "Stampa…", "Stampa in rilievo…"}));
    QCOMPARE(keys, (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_C),
                                        QKeySequence(Qt::CTRL | Qt::Key_S),
                                        QKeySequence(Qt::CTRL | Qt::Key_P),
                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}));

    // The right button on the drawing opens the menu where it was pressed,
    // and the screen reader is told which menu opened.
    QSignalSpy announced(&actions, &plot::PictureActions::announced);
    const QPoint onDrawing(form4->width() / 2, form4->height() - 40);
    QContextMenuEvent click(QContextMenuEvent::Mouse, onDrawing, form4->mapToGlobal(onDrawing));
    QApplication::sendEvent(form4, &click);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.at(0).at(0).toString(), QStringLiteral("Menu dell'immagine del grafico."));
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
