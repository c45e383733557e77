// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>

#include "page.h"
#include "platform/access/accessible_page.h"

namespace typesetting {

// A read-only display of one fixed page, the program's explanatory panel.
// The page is drawn at its natural size, not scaled, with its top-left
// corner at the top-left corner of the panel's inner area, and whatever
// lies beyond the panel's right or bottom edge is cut off: the panel never
// scrolls. It has no signals, and it keeps every mouse click, wheel turn and
// key press but Tab to itself, so that nothing done in it reaches the
// window's buttons or the program's logic.
//
// For screen readers the panel is a read-only text (platform::ReadableText):
// the arrow keys move a reading position the reader follows, line by line,
// word by word and formula by formula; the page on screen stays as it is.
class ExplanatoryPanel final : public QWidget, public platform::ReadableText {
    Q_OBJECT

public:
    enum class Border {
        None,        // the page straight on the window's background
        ThinSunken,  // a one-pixel sunken frame around the page
    };

    ExplanatoryPanel(Page page, Border border, QWidget* parent = nullptr);

    // The page is typeset on the first turn of the event loop after the
    // panel is made, so that its window reaches the screen without waiting
    // for the page's faces to load; it is ready when the window first paints.
    using PageMaker = Page (*)();
    ExplanatoryPanel(PageMaker makePage, Border border, QWidget* parent = nullptr);

    // Typesets the page now if it has not been yet.
    const Page& page() const;

    QSize sizeHint() const override;

    QString readableText() const override;
    std::vector<std::pair<int, int>> readableUnits() const override;
    int readingPosition() const override { return readingPosition_; }
    void setReadingPosition(int position) override;

protected:
    void paintEvent(QPaintEvent* event) override;

    bool event(QEvent* event) override;

private:
    void paintFrame(QPainter& painter) const;

    void setPage(Page page);
    bool moveReadingPosition(const QKeyEvent* key);

    std::optional<Page> page_;
    Page::Reading reading_;
    int readingPosition_ = 0;
    PageMaker makePage_ = nullptr;
    Border border_;
};

}  // namespace typesetting
