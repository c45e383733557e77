// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "user_scale.h"

namespace platform {

namespace {
// The image's own rounding of a logical size to device pixels.
int devicePixels(int logical, double ratio) {
    return std::max(1, static_cast<int>(std::lround(logical * ratio)));
}
}  // namespace

PictureTarget::PictureTarget(Picture& picture, DrawingArea drawnIn)
    : picture_(picture), area_(drawnIn) {
    if (area_.devicePixelRatio <= 0.0) {
        area_.devicePixelRatio = 1.0;
    }
    setPenWidth(1);
}

void PictureTarget::setScale(float width, float height) {
    const UserScale scale(width, height);
    scaleWidth_ = scale.width();
    scaleHeight_ = scale.height();
    xFactor_ = scale.xFactor(devicePixels(area_.width, area_.devicePixelRatio));
    yFactor_ = scale.yFactor(devicePixels(area_.height, area_.devicePixelRatio));
}

void PictureTarget::setPenWidth(int pixels) {
    penWidth_ = std::max(1, pixels);
    // The image stamps discs a whole number of device pixels wide.
    deviceDiameter_ =
        std::max(1, static_cast<int>(std::lround(penWidth_ * area_.devicePixelRatio)));
}

void PictureTarget::setPoint(float x, float y, Rgb colour) {
    // Far away or not a number: the image paints nothing there either.
    const double px = x * xFactor_, py = y * yFactor_;
    constexpr double kLimit = 1.0e9;
    if (!(std::abs(px) < kLimit && std::abs(py) < kLimit)) {
        return;
    }
    // The centre of the disc the image stamps: the middle of the pixel that
    // holds the point for odd diameters, the nearest pixel corner for even.
    const bool odd = deviceDiameter_ % 2 == 1;
    const double cx = odd ? std::floor(px) + 0.5 : std::floor(px + 0.5);
    const double cy = odd ? std::floor(py) + 0.5 : std::floor(py + 0.5);
    const double ratio = area_.devicePixelRatio;
    PictureMark dot;
    dot.x1 = dot.x2 = cx / ratio;
    dot.y1 = dot.y2 = cy / ratio;
    dot.width = deviceDiameter_ / ratio;
    dot.colour = colour;
    picture_.marks.push_back(dot);
}

void PictureTarget::line(float x1, float y1, float x2, float y2, Rgb colour) {
    const double fx = xFactor_ / area_.devicePixelRatio;
    const double fy = yFactor_ / area_.devicePixelRatio;
    PictureMark mark;
    mark.kind = PictureMark::Kind::Line;
    mark.x1 = x1 * fx;
    mark.y1 = y1 * fy;
    mark.x2 = x2 * fx;
    mark.y2 = y2 * fy;
    mark.width = penWidth_;
    mark.colour = colour;
    picture_.marks.push_back(mark);
}

namespace {

// The dots already kept, filed by square cells so that a dot only meets the
// few that could cover it.
class DotIndex {
public:
    DotIndex(const std::vector<PictureMark>& marks, double reach) : marks_(marks) {
        double minX = 0.0, minY = 0.0, maxX = 1.0, maxY = 1.0;
        bool any = false;
        for (const PictureMark& m : marks) {
            if (m.kind != PictureMark::Kind::Dot) {
                continue;
            }
            minX = any ? std::min(minX, m.x1) : m.x1;
            maxX = any ? std::max(maxX, m.x1) : m.x1;
            minY = any ? std::min(minY, m.y1) : m.y1;
            maxY = any ? std::max(maxY, m.y1) : m.y1;
            any = true;
        }
        // Cells at least as wide as the reach, so the 3 x 3 around a dot hold
        // every dot that can cover it; coarser if the dots spread very far.
        cell_ = std::max(reach, 1e-6);
        constexpr double kMostCells = 4.0e6;
        while (((maxX - minX) / cell_ + 1) * ((maxY - minY) / cell_ + 1) > kMostCells) {
            cell_ *= 2;
        }
        originX_ = minX;
        originY_ = minY;
        columns_ = static_cast<int>((maxX - minX) / cell_) + 1;
        rows_ = static_cast<int>((maxY - minY) / cell_) + 1;
        head_.assign(static_cast<std::size_t>(columns_) * rows_, -1);
        next_.assign(marks.size(), -1);
    }

    // Whether a kept dot covers `dot` to within the tolerance.
    bool covered(const PictureMark& dot, double tolerance) const {
        const int cx = column(dot.x1), cy = row(dot.y1);
        for (int y = std::max(0, cy - 1); y <= std::min(rows_ - 1, cy + 1); ++y) {
            for (int x = std::max(0, cx - 1); x <= std::min(columns_ - 1, cx + 1); ++x) {
                for (int i = head_[cellOf(x, y)]; i >= 0; i = next_[i]) {
                    const PictureMark& later = marks_[static_cast<std::size_t>(i)];
                    const double room = (later.width - dot.width) / 2 + tolerance;
                    const double dx = later.x1 - dot.x1, dy = later.y1 - dot.y1;
                    if (room >= 0 && dx * dx + dy * dy <= room * room) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    void add(int index) {
        const PictureMark& dot = marks_[static_cast<std::size_t>(index)];
        const std::size_t cell = cellOf(column(dot.x1), row(dot.y1));
        next_[static_cast<std::size_t>(index)] = head_[cell];
        head_[cell] = index;
    }

private:
    int column(double x) const {
        return std::clamp(static_cast<int>((x - originX_) / cell_), 0, columns_ - 1);
    }
    int row(double y) const {
        return std::clamp(static_cast<int>((y - originY_) / cell_), 0, rows_ - 1);
    }
    std::size_t cellOf(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(x);
    }

    const std::vector<PictureMark>& marks_;
    double cell_ = 1.0;
    double originX_ = 0.0, originY_ = 0.0;
    int columns_ = 1, rows_ = 1;
    std::vector<int> head_;  // per cell, the last kept dot filed there, or -1
    std::vector<int> next_;  // per dot, the one filed before it in its cell
};

}  // namespace

std::size_t dropHiddenDots(Picture& picture, double tolerance) {
    std::vector<PictureMark>& marks = picture.marks;
    double widest = 0.0, narrowest = 0.0;
    bool any = false;
    for (const PictureMark& m : marks) {
        if (m.kind == PictureMark::Kind::Dot) {
            widest = any ? std::max(widest, m.width) : m.width;
            narrowest = any ? std::min(narrowest, m.width) : m.width;
            any = true;
        }
    }
    if (!any) {
        return 0;
    }
    // From the last mark back: a dot is checked against the later dots kept.
    DotIndex index(marks, (widest - narrowest) / 2 + tolerance);
    std::vector<bool> keep(marks.size(), true);
    for (std::size_t k = marks.size(); k-- > 0;) {
        if (marks[k].kind != PictureMark::Kind::Dot) {
            continue;
        }
        if (index.covered(marks[k], tolerance)) {
            keep[k] = false;
        } else {
            index.add(static_cast<int>(k));
        }
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        if (keep[k]) {
            marks[kept++] = marks[k];
        }
    }
    const std::size_t dropped = marks.size() - kept;
    marks.resize(kept);
    return dropped;
}

}  // namespace platform
