// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_painter.h"

#include <QPainter>
#include <QPen>
#include <vector>

namespace platform {

namespace {

// Turns a picture's marks into painter calls, scaled from the picture's frame to a target
// rectangle. paintPicture sets up clipping and smoothing, then feeds the marks in order to a
// MarkPainter. Dots gather there in a run that flush() draws when the next dot differs in colour
// or width, when a line comes, or at the end. That order keeps later marks on top of earlier ones.
QColor colourOf(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QPen roundPen(Rgb colour, double width) {
    QPen pen(colourOf(colour));
    pen.setWidthF(width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Runs of dots of one colour and size go to the device together: every
// change of colour or pen is a new group in a vector file.
class MarkPainter {
public:
    MarkPainter(QPainter& painter, const QRectF& target, double sx, double sy, DotStyle style)
        : painter_(painter), target_(target), sx_(sx), sy_(sy), style_(style) {}

    void dot(const PictureMark& mark) {
        const QPointF centre = map(mark.x1, mark.y1);
        const double width = mark.width * sx_;
        // The waiting run must be drawn before colour_ and width_ change, since flush() paints the
        // whole run with their current values.
        if (!run_.empty() && (!(mark.colour == colour_) || width != width_)) {
            flush();
        }
        colour_ = mark.colour;
        width_ = width;
        run_.push_back(centre);
    }

    void line(const PictureMark& mark) {
        flush();
        painter_.setPen(roundPen(mark.colour, mark.width * sx_));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawLine(map(mark.x1, mark.y1), map(mark.x2, mark.y2));
        penSet_ = false;
    }

    void flush() {
        if (run_.empty()) {
            return;
        }
        if (style_ == DotStyle::RoundPoints) {
            painter_.setPen(roundPen(colour_, width_));
            painter_.drawPoints(run_.data(), static_cast<int>(run_.size()));
            penSet_ = false;
        } else {
            // A line replaces both pen and brush and clears penSet_, so the next circles set them
            // again. A change of width alone keeps the brush, as the radius is passed with each
            // circle.
            if (!penSet_ || !(colour_ == brushColour_)) {
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(colourOf(colour_));
                brushColour_ = colour_;
                penSet_ = true;
            }
            const double radius = width_ / 2;
            for (const QPointF& centre : run_) {
                painter_.drawEllipse(centre, radius, radius);
            }
        }
        run_.clear();
    }

private:
    QPointF map(double x, double y) const {
        return QPointF(target_.x() + x * sx_, target_.y() + y * sy_);
    }

    QPainter& painter_;
    QRectF target_;
    double sx_, sy_;
    DotStyle style_;
    std::vector<QPointF> run_;
    Rgb colour_;
    double width_ = 1.0;
    bool penSet_ = false;  // circles: the painter holds no pen and brushColour_
    Rgb brushColour_;
};

}  // namespace

void paintPicture(QPainter& painter, const Picture& picture, const QRectF& target, DotStyle style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(target);
    // Needs a frame of non-zero width and height. A 400 by 300 frame on an 800 by 300 target gives
    // scales 2 and 1: a dot at (10, 10) of width 3 lands 20 right and 10 down, 6 wide.
    MarkPainter marks(painter, target, target.width() / picture.area.width,
                      target.height() / picture.area.height, style);
    for (const PictureMark& mark : picture.marks) {
        if (mark.kind == PictureMark::Kind::Dot) {
            marks.dot(mark);
        } else {
            marks.line(mark);
        }
    }
    // Dots still waiting must be drawn before restore() takes away the clip and the smoothing.
    marks.flush();
    painter.restore();
}

}  // namespace platform
