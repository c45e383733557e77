#pragma once

#include <QWidget>

#include "page.h"

namespace intro {

// A read-only display of one fixed page, the program's explanatory panel.
// The page is drawn at its natural size, not scaled, with its top-left
// corner at the top-left corner of the panel's inner area, and whatever
// lies beyond the panel's right or bottom edge is cut off: the panel never
// scrolls. It has no signals, and it keeps every mouse click, wheel turn and
// key press but Tab to itself, so that nothing done in it reaches the
// window's buttons or the program's logic.
class ExplanatoryPanel final : public QWidget {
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

    bool event(QEvent* event) override;

private:
    void paintFrame(QPainter& painter) const;

    Page page_;
    Border border_;
};

}  // namespace intro
