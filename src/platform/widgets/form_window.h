// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

#include "image_surface.h"

namespace platform {

class ClientScroller;

// One of the program's top-level windows: a caption, a design client size in
// twips, controls placed in twips, and optionally a drawing beneath them.
//
// Qt tells a window that it became active more often than the program
// counts an activation (after a message box closes, when the user comes
// back from another application); the window only reports what Qt says, and
// the window flow decides when Form_Activate runs.
class FormWindow : public QWidget {
    Q_OBJECT

public:
    FormWindow(const QString& caption, int clientWidthTwips, int clientHeightTwips);
    ~FormWindow() override;

    // The window's activation work; runs each time it becomes the program's
    // active window.
    virtual void Form_Activate() {}

    // The drawing beneath the controls, for windows that draw.
    ImageSurface& drawing();
    const ImageSurface& drawing() const;
    bool hasDrawing() const { return drawing_ != nullptr; }

    // Scrolls the controls while the window is too small to show them all.
    ClientScroller& scroller() const { return *scroller_; }

signals:
    void systemActivated();
    void closedThroughFrame();

protected:
    // Gives the window a drawing in the window's background colour.
    void enableDrawing();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void syncDrawingArea();
    // Cuts the window, frame and all, to `available` (a screen's room
    // without its panels).
    void fitInto(const QRect& available);

    std::unique_ptr<ImageSurface> drawing_;
    ClientScroller* scroller_;
};

}  // namespace platform
