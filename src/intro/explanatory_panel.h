#pragma once

#include <QFrame>

#include "page.h"

namespace intro {

// A read-only display of one fixed page, the program's explanatory panel.
// The page is drawn at its natural size, not scaled, with its top-left
// corner at the top-left corner of the panel's inner area, and whatever
// lies beyond the panel's right or bottom edge is cut off: the panel never
// scrolls. It has no signals, and it keeps every mouse click, wheel turn and
// key press to itself, so that nothing done in it reaches the window's
// buttons or the program's logic.
class ExplanatoryPanel final : public QFrame {
    Q_OBJECT

public:
    enum class Border {
        None,        // the page straight on the window's background
        ThinSunken,  // a one-pixel sunken frame around the page
    };

    ExplanatoryPanel(Page page, Border border, QWidget* parent = nullptr);

    const Page& page() const { return page_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Page page_;
};

}  // namespace intro
