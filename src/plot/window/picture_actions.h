// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "platform/drawing/picture.h"
#include "plot/core/plot_record.h"

class QAction;
class QImage;
class QMenu;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace platform {
class ImageSurface;
}

namespace plot {

class TactilePrint;

// Qt's print dialog names its file-browse button "...": gives it words.
void nameBrowseButton(QPrintDialog& dialog);

// The plot window's picture out of the window: copied, saved as PNG, SVG or
// PDF, printed, or printed in relief for touch. A context menu on the drawing
// (right button or menu key) and the window's shortcuts offer the four.
//
// The PNG and the copy are the window's own pixels; SVG, PDF and the printer
// get the plots drawn again from their record as true discs and lines.
class PictureActions final : public QObject {
    Q_OBJECT

public:
    // `window` shows `drawing`, whose plots since the last clear are in
    // `record`; `calibration` gives the screen's height / width ratio, for
    // a print of a window with no plot on it.
    PictureActions(QWidget& window, const platform::ImageSurface& drawing, const PlotRecord& record,
                   std::function<double()> calibration);
    ~PictureActions() override;

    QAction* copyAction;     // "Copia immagine", Ctrl+C
    QAction* saveAction;     // "Salva immagine…", Ctrl+S
    QAction* printAction;    // "Stampa…", Ctrl+P
    QAction* tactileAction;  // "Stampa in rilievo…", Ctrl+Shift+P
    QMenu* menu() const { return menu_; }

    // What the window shows beneath its buttons, pixel for pixel.
    QImage pixels() const;
    // The same as marks, in the window's logical pixels, without the dots
    // that later dots hide.
    platform::Picture picture() const;

    // Puts the picture on the clipboard and says so to the screen reader.
    void copyImage();
    // Writes the picture in the format the name's extension gives: an empty
    // string, or what went wrong in Italian (the file is then untouched; an
    // empty window is refused, as the print in relief refuses it).
    QString saveTo(const QString& path) const;
    // Asks for a file and saves there; a failure is told in a message box,
    // a success to the screen reader.
    void save();
    // Prints the picture: an empty string, or what went wrong in Italian. A
    // print to a file replaces the file only once it is whole.
    QString printTo(QPrinter& printer) const;
    // Asks for a printer and prints there; a failure is told in a message box.
    void print();
    // The last plot's sections on a sheet to read by touch.
    void printTactile();
    // The printer of the session: A4 or letter as the system says, landscape
    // until the user chooses otherwise in the print dialog.
    QPrinter& printer();

    // The file the save dialog proposes: the last one saved to in this
    // session, or paraboloide.png in the pictures folder.
    QString proposedPath() const;

signals:
    // What an action did that shows nothing on the window, for the screen
    // reader: "Immagine del grafico copiata negli appunti.".
    void announced(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(const QString& text, const QKeySequence& keys,
                       void (PictureActions::*slot)());
    double printedHeightPerWidth() const;
    // "Non c'è nessun grafico da salvare: ...".
    static QString nothingTo(const QString& verb);
    // The device pixels of the drawing that the window shows.
    QSize shownDevicePixels() const;

    QWidget& window_;
    const platform::ImageSurface& drawing_;
    const PlotRecord& record_;
    std::function<double()> calibration_;
    QMenu* menu_;
    QString lastPath_;
    std::unique_ptr<QPrinter> printer_;  // keeps the print settings for the session
    TactilePrint* tactile_;
};

}  // namespace plot
