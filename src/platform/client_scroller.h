#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

namespace platform {

// Keeps every control of a window within reach when the window is smaller
// than its design client size (a small screen, a large scale factor): scroll
// bars appear at its right and bottom edges and move the controls, which keep
// their design positions and sizes relative to one another. The window's
// drawing does not move: it spans whatever client area there is.
//
// The bars exist only once a window has been smaller than its design; at its
// design size or larger nothing scrolls and the controls sit where the
// layout puts them.
class ClientScroller final : public QObject {
    Q_OBJECT

public:
    ClientScroller(QWidget* window, QSize designSize);

    // After the window's size changed.
    void fit();

    // How far the controls are moved up and left, in logical pixels.
    QPoint offset() const { return offset_; }
    QScrollBar* horizontalBar() const { return horizontal_; }
    QScrollBar* verticalBar() const { return vertical_; }

private:
    void createBars();
    void scrollTo(QPoint offset);
    void bringIntoView(QWidget* control);

    QWidget* window_;
    QSize design_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QPoint offset_;
};

}  // namespace platform
