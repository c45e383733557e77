// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <cmath>

#include "platform/drawing/twips.h"
#include "platform/picture/picture_files.h"
#include "platform/widgets/image_surface.h"
#include "platform/widgets/message_box.h"
#include "platform/windowing/window_pixels.h"
#include "plot/window/tactile_print.h"

namespace plot {

namespace {
// Dots closer than this to being hidden by a later one are left out of the
// vector files: a tenth of a device pixel, which no viewer shows.
constexpr double kHiddenToleranceDevicePixels = 0.1;

// Offers the plot as a clipboard image, a PNG, SVG or PDF file, or a print, through shortcuts and
// a context menu on the window. Clipboard and PNG take the pixels on screen; SVG, PDF and print
// use a Picture rebuilt from the plot record. save() and print() handle dialogs and messages and
// leave the work to saveTo() and printTo(), whose result is empty on success and otherwise the
// message to show. Successes go out through the announced signal, which also relays the tactile
// print's own announcements.
struct FileType {
    const char* filter;
    platform::PictureFormat format;
};
// The filter texts do double duty: the dialog shows them, and save() compares them with the filter
// the user picks to find the suffix. Both uses must therefore read the same text from this table.
const FileType kFileTypes[] = {
    {"Immagine PNG (*.png)", platform::PictureFormat::Png},
    {"Disegno vettoriale SVG (*.svg)", platform::PictureFormat::Svg},
    {"Documento PDF (*.pdf)", platform::PictureFormat::Pdf},
};
}  // namespace

// The window is the parent of this object and of the menu, and so deletes them. The window,
// drawing and record are held by reference and read anew at each action.
PictureActions::PictureActions(QWidget& window, const platform::ImageSurface& drawing,
                               const PlotRecord& record, std::function<double()> calibration)
    : QObject(&window),
      window_(window),
      drawing_(drawing),
      record_(record),
      calibration_(std::move(calibration)),
      menu_(new QMenu(&window)) {
    menu_->setAccessibleName(QStringLiteral("Immagine del grafico"));
    copyAction =
        addAction(QStringLiteral("Copia immagine"), QKeySequence::Copy, &PictureActions::copyImage);
    saveAction =
        addAction(QStringLiteral("Salva immagine…"), QKeySequence::Save, &PictureActions::save);
    printAction = addAction(QStringLiteral("Stampa…"), QKeySequence::Print, &PictureActions::print);
    tactile_ = new TactilePrint(window, record);
    // One channel to the screen reader for everything the picture does.
    connect(tactile_, &TactilePrint::announced, this, &PictureActions::announced);
    tactileAction =
        addAction(QStringLiteral("Stampa in rilievo…"),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &PictureActions::printTactile);
    // Brings the window's context menu requests to eventFilter() below.
    window.installEventFilter(this);
}

// Defined here, where QPrinter is a complete type, as destroying printer_ requires.
PictureActions::~PictureActions() = default;

QAction* PictureActions::addAction(const QString& text, const QKeySequence& keys,
                                   void (PictureActions::*slot)()) {
    auto* action = new QAction(text, &window_);
    action->setShortcut(keys);
    // The shortcut works wherever the focus is within the window, without the menu being open.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    // On the window for the shortcut, in the menu for the mouse.
    window_.addAction(action);
    menu_->addAction(action);
    return action;
}

bool PictureActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // The mouse asks for the drawing's menu on the drawing only; the menu
        // key asks for it wherever the focus is (always one of the buttons).
        const bool onButton =
            qobject_cast<QPushButton*>(window_.childAt(request->pos())) != nullptr;
        // A right click on a button is left to the window's usual handling. A request from the
        // menu key goes on even when its position falls on a button.
        if (request->reason() == QContextMenuEvent::Mouse && onButton) {
            return false;
        }
        // Orca is silent as a context menu opens and starts with its first
        // entry: it is told what opened.
        emit announced(QStringLiteral("Menu dell'immagine del grafico."));
        // popup() returns at once, unlike exec(), so the filter does not wait for a choice.
        menu_->popup(request->globalPos());
        request->accept();
        // True ends the event here; the window itself does not see it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Shared by pixels() and picture(), so that bitmap and vector output are cut to the same area.
QSize PictureActions::shownDevicePixels() const {
    return platform::shownDevicePixels(window_, drawing_.deviceClientArea());
}

QImage PictureActions::pixels() const {
    const double ratio = drawing_.devicePixelRatio();
    // The image can be larger than the window (it only grows): what is shown.
    QImage shown = drawing_.image().copy(QRect(QPoint(0, 0), shownDevicePixels()));
    shown.setDevicePixelRatio(ratio);
    // 96 dots per inch for each logical pixel: a document shows the picture
    // at the size the window does.
    const int dotsPerMeter = platform::dotsPerMetre(platform::kPixelsPerInch * ratio);
    // For example, at a ratio of 1.5 the density is 96 * 1.5 = 144 dots per inch: 1200 device
    // pixels then measure 1200 / 144 = 8.33 inches, the same as their 800 logical pixels at 96.
    shown.setDotsPerMeterX(dotsPerMeter);
    shown.setDotsPerMeterY(dotsPerMeter);
    return shown;
}

// Rebuilds the marks from the record at the drawing's present size, then notes how much of it the
// window shows, in device pixels.
platform::Picture PictureActions::picture() const {
    const platform::DrawingArea frame{drawing_.clientArea().width(), drawing_.clientArea().height(),
                                      drawing_.devicePixelRatio()};
    platform::Picture picture = record_.picture(frame);
    const QSize shown = shownDevicePixels();
    picture.shownDeviceWidth = shown.width();
    picture.shownDeviceHeight = shown.height();
    // The tolerance is turned from device into logical pixels: at a ratio of 2, 0.1 becomes 0.05.
    platform::dropHiddenDots(picture, kHiddenToleranceDevicePixels / frame.devicePixelRatio);
    return picture;
}

void PictureActions::copyImage() {
    // The same pixels() as a PNG file gets, so a pasted picture matches a saved one.
    QGuiApplication::clipboard()->setImage(pixels());
    emit announced(QStringLiteral("Immagine del grafico copiata negli appunti."));
}

// Checks the record, then the file name, then prepares the whole contents in memory before handing
// them on with the path. A failure in any of these steps returns its message before saveWhole() is
// called.
QString PictureActions::saveTo(const QString& path) const {
    if (record_.empty()) {
        return nothingTo(QStringLiteral("salvare"));
    }
    // The name alone decides the format; the filter chosen in the dialog counts only through the
    // suffix it adds.
    const std::optional<platform::PictureFormat> format = platform::pictureFormatFor(path);
    if (!format) {
        return QStringLiteral(
            "L'immagine non è stata salvata: il nome del file deve finire "
            "con .png, .svg o .pdf.");
    }
    std::optional<QByteArray> contents;
    if (*format == platform::PictureFormat::Png) {
        const QImage image = pixels();
        contents = platform::bytesOf(
            [&image](QIODevice& device) { return platform::writePng(device, image); });
    } else {
        const platform::Picture marks = picture();
        const bool svg = *format == platform::PictureFormat::Svg;
        contents = platform::bytesOf([&marks, svg](QIODevice& device) {
            svg ? platform::writeSvg(device, marks) : platform::writePdf(device, marks);
            return true;
        });
    }
    if (!contents) {
        return QStringLiteral(
            "L'immagine non è stata salvata: non è stato possibile "
            "prepararla.");
    }
    return platform::saveWhole(path, *contents);
}

// Proposes the last path chosen, or else a default name in the pictures folder, falling back to
// the home folder when the former is unknown or does not exist.
QString PictureActions::proposedPath() const {
    if (!lastPath_.isEmpty()) {
        return lastPath_;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(QStringLiteral("paraboloide.png"));
}

// The verb is an infinitive that completes the sentence: "salvare" gives "Non c'è nessun grafico
// da salvare".
QString PictureActions::nothingTo(const QString& verb) {
    return QStringLiteral("Non c'è nessun grafico da %1: la finestra del grafico è vuota.")
        .arg(verb);
}

void PictureActions::save() {
    // Checked before the dialog opens, so that nobody picks a file name for nothing. saveTo()
    // checks again for calls that do not come through here.
    if (record_.empty()) {
        platform::showMessage(&window_, nothingTo(QStringLiteral("salvare")));
        return;
    }
    QFileDialog dialog(&window_, QStringLiteral("Salva immagine"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileType& type : kFileTypes) {
        filters << QString::fromUtf8(type.filter);
    }
    dialog.setNameFilters(filters);
    const QString proposed = proposedPath();
    const std::optional<platform::PictureFormat> format = platform::pictureFormatFor(proposed);
    for (const FileType& type : kFileTypes) {
        // Starts the dialog on the proposed file's type: a last path ending in .svg selects the
        // SVG filter and suffix. The suffix has to be set here too, as the handler for filter
        // changes is connected only afterwards. A path with no known format matches no entry.
        if (format == type.format) {
            dialog.selectNameFilter(QString::fromUtf8(type.filter));
            dialog.setDefaultSuffix(platform::extensionOf(type.format));
        }
    }
    // A name typed without an extension takes the chosen type's.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        for (const FileType& type : kFileTypes) {
            if (filter == QString::fromUtf8(type.filter)) {
                dialog.setDefaultSuffix(platform::extensionOf(type.format));
            }
        }
    });
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered before saving, so after a failure the next dialog proposes the same name again.
    lastPath_ = path;
    const QString failure = saveTo(path);
    if (!failure.isEmpty()) {
        platform::showMessage(&window_, failure);
        return;
    }
    emit announced(QStringLiteral("Immagine del grafico salvata nel file «%1».")
                       .arg(QDir::toNativeSeparators(path)));
}

// back() needs at least one plot, hence the test; with an empty record the current calibration is
// asked for instead.
double PictureActions::printedHeightPerWidth() const {
    // The calibration in force at the last plot: the screen's shape as the
    // user last found it.
    return record_.empty() ? calibration_() : record_.plots().back().Incr;
}

// Returns an empty text on success, like saveTo(). The marks and their proportion are worked out
// once, before printing starts, and the callback draws from those.
QString PictureActions::printTo(QPrinter& printer) const {
    if (record_.empty()) {
        return nothingTo(QStringLiteral("stampare"));
    }
    const platform::Picture marks = picture();
    const double heightPerWidth = printedHeightPerWidth();
    return platform::printWhole(
        printer,
        [&marks, heightPerWidth](QPrinter& to) {
            return platform::printPicture(to, marks, heightPerWidth);
        },
        QStringLiteral("L'immagine non è stata stampata: "),
        QStringLiteral("L'immagine non è stata stampata: non è stato possibile inviarla "
                       "alla stampante."));
}

// Created at the first print and kept, so choices made in the dialog carry over to the next one.
// Landscape and the document name are set only at creation; setting them at each call would undo
// an orientation the user had chosen.
QPrinter& PictureActions::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageOrientation(QPageLayout::Landscape);
        printer_->setDocName(QStringLiteral("Paraboloide"));
    }
    return *printer_;
}

void PictureActions::print() {
    if (record_.empty()) {
        platform::showMessage(&window_, nothingTo(QStringLiteral("stampare")));
        return;
    }
    // The dialog writes the user's choices into this printer. The call to printer() also
    // guarantees that printer_ exists where it is dereferenced below.
    QPrintDialog dialog(&printer(), &window_);
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    nameBrowseButton(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString failure = printTo(*printer_);
    if (!failure.isEmpty()) {
        platform::showMessage(&window_, failure);
        return;
    }
    // A file name here means the user printed to a file, so the announcement names that file
    // instead of the printer.
    const QString file = printer_->outputFileName();
    emit announced(file.isEmpty()
                       ? QStringLiteral("Immagine del grafico inviata alla stampante «%1».")
                             .arg(printer_->printerName())
                       : QStringLiteral("Immagine del grafico stampata nel file «%1».")
                             .arg(QDir::toNativeSeparators(file)));
}

// Finds the button by its text among all the dialog's descendants, so it must run once the dialog
// is built and before it is shown. If no button reads "...", nothing changes.
void nameBrowseButton(QPrintDialog& dialog) {
    // Qt's print dialog has a button "..." beside the file name, which a
    // screen reader can only read out as dots.
    const QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->text() == QLatin1String("...")) {
            button->setAccessibleName(QStringLiteral("Sfoglia"));
            button->setAccessibleDescription(QStringLiteral("Scegli il file in cui stampare"));
        }
    }
}

// TactilePrint does the whole job; its announcements come back through the connection made in the
// constructor.
void PictureActions::printTactile() {
    tactile_->print();
}

}  // namespace plot
