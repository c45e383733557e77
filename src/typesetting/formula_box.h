// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

class QPainter;

namespace typesetting {

// The extent of a box around its baseline origin, in logical pixels: it
// reaches `width` to the right, `ascent` above and `descent` below.
struct BoxMetrics {
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
};

// Where a fraction, radical or overbar put its parts, in the coordinates of the
// painter, so that the page's readers (and its tests) can find them.
struct FractionParts {
    QRectF numerator;
    QRectF bar;
    QRectF denominator;
};

struct RadicalParts {
    QRectF sign;  // the part of the radical sign left of the radicand
    QRectF bar;
    QRectF radicand;
};

struct OverbarParts {
    QRectF bar;
    QRectF body;
};

struct FormulaParts {
    std::vector<FractionParts> fractions;
    std::vector<RadicalParts> radicals;
    std::vector<OverbarParts> overbars;
};

// One piece of a typeset formula. A box measures itself when it is built and
// is never changed afterwards, so boxes are shared freely between formulas.
class Box {
public:
    virtual ~Box() = default;

    const BoxMetrics& metrics() const { return metrics_; }

    // The rectangle the box covers when its baseline starts at `origin`.
    QRectF rectAt(QPointF origin) const;

    // Paints the box with its baseline starting at `origin`.
    virtual void paint(QPainter& painter, QPointF origin) const = 0;

    // Adds the fractions, radicals and overbars inside the box, placed at `origin`.
    virtual void collectParts(QPointF origin, FormulaParts& parts) const;

    // The room a superscript leaves after the box for a following
    // subscript: nonzero for letters that lean over their advance.
    virtual double italicCorrection() const { return 0.0; }

    // Scripts on a single letter sit at fixed heights; on a built-up box
    // they follow its top and bottom.
    virtual bool isSingleGlyphRun() const { return false; }

protected:
    BoxMetrics metrics_;
};

using BoxPtr = std::shared_ptr<const Box>;

// Fills a horizontal rule (a fraction bar, a radical's or an overbar's bar)
// with its top and bottom edges on device pixel boundaries, so that at any
// device pixel ratio it is solid and never a grey smear over two rows. The
// rule keeps at least one device pixel of thickness.
void fillRule(QPainter& painter, const QRectF& rule);

// The rectangle `fillRule` fills for `rule`, in the painter's coordinates.
QRectF snappedRule(const QPainter& painter, const QRectF& rule);

// The point's y moved to the nearest device pixel boundary: baselines placed
// there keep text and rules of one line on the same device rows.
QPointF snappedBaseline(const QPainter& painter, QPointF origin);

}  // namespace typesetting
