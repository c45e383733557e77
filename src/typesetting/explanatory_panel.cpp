// SPDX-License-Identifier: GPL-3.0-or-later
#include "explanatory_panel.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/access/accessible_text.h"

namespace typesetting {

ExplanatoryPanel::ExplanatoryPanel(Page page, Border border, QWidget* parent)
    : ExplanatoryPanel(nullptr, border, parent) {
    setPage(std::move(page));
}

ExplanatoryPanel::ExplanatoryPanel(PageMaker makePage, Border border, QWidget* parent)
    : QWidget(parent), makePage_(makePage), border_(border) {
    // The frame takes one logical pixel on each side; contentsRect() is
    // the inner area that shows the page.
    const int frame = border_ == Border::ThinSunken ? 1 : 0;
    setContentsMargins(frame, frame, frame, frame);
    // The Tab key stops on the page, in the window's tab order, so that a
    // screen reader reads out its title and its words (the description).
    // A click gives it no focus, and no key but Tab does anything here.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (makePage_ != nullptr) {
        QMetaObject::invokeMethod(
            this, [this] { page(); }, Qt::QueuedConnection);
    }
}

void ExplanatoryPanel::setPage(Page page) {
    page_.emplace(std::move(page));
    reading_ = page_->reading();
    readingPosition_ = 0;
    setAccessibleName(page_->title());
    setAccessibleDescription(QStringLiteral("pagina di sola lettura: leggere con le frecce"));
}

QString ExplanatoryPanel::readableText() const {
    page();
    return reading_.text;
}

std::vector<std::pair<int, int>> ExplanatoryPanel::readableUnits() const {
    page();
    return reading_.formulas;
}

void ExplanatoryPanel::setReadingPosition(int position) {
    const int clamped = std::clamp(position, 0, static_cast<int>(readableText().size()));
    if (clamped == readingPosition_) {
        return;
    }
    readingPosition_ = clamped;
    QAccessibleTextCursorEvent moved(this, readingPosition_);
    QAccessible::updateAccessibility(&moved);
}

bool ExplanatoryPanel::moveReadingPosition(const QKeyEvent* key) {
    // The keys of a read-only text: arrows by character and line, with
    // Control by word (a formula is one), Home and End along the line or,
    // with Control, to either end of the page.
    const platform::TextUnits units(readableText(), readableUnits());
    const bool control = key->modifiers() & Qt::ControlModifier;
    const int at = readingPosition_;
    const auto line = units.at(at, QAccessible::LineBoundary);
    switch (key->key()) {
        case Qt::Key_Left:
            setReadingPosition(control ? units.before(at, QAccessible::WordBoundary).start
                                       : units.before(at, QAccessible::CharBoundary).start);
            return true;
        case Qt::Key_Right:
            setReadingPosition(control ? units.after(at, QAccessible::WordBoundary).start
                                       : units.at(at, QAccessible::CharBoundary).end);
            return true;
        case Qt::Key_Up:
            if (line.start > 0) {
                const auto previous = units.before(at, QAccessible::LineBoundary);
                setReadingPosition(std::min(previous.start + (at - line.start), line.start - 1));
            }
            return true;
        case Qt::Key_Down: {
            const auto next = units.after(at, QAccessible::LineBoundary);
            if (next.start < units.length()) {
                const int lastOfNext = next.end - (next.end < units.length() ? 1 : 0);
                setReadingPosition(std::min(next.start + (at - line.start), lastOfNext));
            }
            return true;
        }
        case Qt::Key_Home:
            setReadingPosition(control ? 0 : line.start);
            return true;
        case Qt::Key_End: {
            const int lineEnd = line.end - (line.end < units.length() ? 1 : 0);
            setReadingPosition(control ? units.length() : lineEnd);
            return true;
        }
        default:
            return false;
    }
}

const Page& ExplanatoryPanel::page() const {
    if (!page_) {
        // Typesetting late is a cache filled on first use: the panel shows
        // and says the same page either way.
        const_cast<ExplanatoryPanel*>(this)->setPage(makePage_());
    }
    return *page_;
}

QSize ExplanatoryPanel::sizeHint() const {
    const QSizeF page = this->page().size();
    const QMargins frame = contentsMargins();
    return {static_cast<int>(std::ceil(page.width())) + frame.left() + frame.right(),
            static_cast<int>(std::ceil(page.height())) + frame.top() + frame.bottom()};
}

void ExplanatoryPanel::paintFrame(QPainter& painter) const {
    // Filled edges rather than QFrame's cosmetic lines, which straddle pixel
    // boundaries and at a device pixel ratio of 2 spill into the page.
    const QRect r = rect();
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), shadow);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), shadow);
    painter.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), light);
    painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), light);
}

void ExplanatoryPanel::paintEvent(QPaintEvent*) {
    const QRect inner = contentsRect();
    QPainter painter(this);
    if (border_ == Border::ThinSunken) {
        paintFrame(painter);
    }
    painter.fillRect(inner, palette().color(QPalette::Window));
    painter.setClipRect(inner);
    painter.translate(inner.topLeft());
    page().paint(painter);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // Once the keyboard moves the focus, its user sees where Tab has
        // stopped: a one-pixel outline in the highlight colour, filled edges
        // as the frame's, that leaves the page itself as it is.
        const QColor outline = palette().color(QPalette::Highlight);
        const int w = inner.width();
        const int h = inner.height();
        painter.fillRect(QRect(0, 0, w, 1), outline);
        painter.fillRect(QRect(0, h - 1, w, 1), outline);
        painter.fillRect(QRect(0, 1, 1, h - 2), outline);
        painter.fillRect(QRect(w - 1, 1, 1, h - 2), outline);
    }
}

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool ExplanatoryPanel::event(QEvent* event) {
    // Everything done in the panel ends here, accepted and without effect:
    // an ignored event would travel on to the window and its buttons. Only
    // Tab and Shift+Tab go on, to move the focus to the next control.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            return QWidget::event(event);
        }
        moveReadingPosition(static_cast<QKeyEvent*>(event));
    }
    if (isUserInput(event->type())) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace typesetting
