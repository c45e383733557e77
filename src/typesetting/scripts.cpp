// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripts.h"

#include <algorithm>

namespace typesetting {

// The horizontal offsets come first because both placing methods use them to widen metrics_, and
// separateScripts() comes last because it compares the finished raise_ and lower_. metrics_ starts
// as the base's own box and each step can only enlarge it.
Scripts::Scripts(BoxPtr base, BoxPtr superscript, BoxPtr subscript, const MathStyle& style)
    : base_(std::move(base)),
      superscript_(std::move(superscript)),
      subscript_(std::move(subscript)) {
    const BoxMetrics& b = base_->metrics();
    metrics_ = b;
    // The exponent clears a leaning letter, and stands a little off a
    // built-up base, whose bar or parenthesis reaches up to it; the index
    // tucks under the letter.
    superscriptX_ = b.width + (base_->isSingleGlyphRun() ? 0.0 : style.scriptSpace);
    subscriptX_ = b.width - base_->italicCorrection();
    if (superscript_) {
        placeSuperscript(style);
    }
    if (subscript_) {
        placeSubscript(style);
    }
    if (superscript_ && subscript_) {
        separateScripts(style);
    }
}

// raise_ ends as the largest of up to three candidates, so each rule can only lift the exponent
// further. With a raise of 6, a drop of 4 and a built-up base of ascent 20, the exponent's
// baseline goes to 16.
void Scripts::placeSuperscript(const MathStyle& style) {
    const BoxMetrics& b = base_->metrics();
    const BoxMetrics& s = superscript_->metrics();
    raise_ = style.superscriptRaise;
    if (!base_->isSingleGlyphRun()) {
        raise_ = std::max(raise_, b.ascent - style.superscriptDrop);
    }
    // Never so low that the exponent's bottom nears the baseline.
    raise_ = std::max(raise_, s.descent + style.xHeight / 4.0);
    metrics_.ascent = std::max(metrics_.ascent, raise_ + s.ascent);
    // A positive x-height makes this term negative after the clamp above; it then matters only if
    // the descent so far is negative too.
    metrics_.descent = std::max(metrics_.descent, s.descent - raise_);
    metrics_.width = std::max(metrics_.width, superscriptX_ + s.width + style.scriptSpace);
}

void Scripts::placeSubscript(const MathStyle& style) {
    const BoxMetrics& b = base_->metrics();
    const BoxMetrics& s = subscript_->metrics();
    lower_ = style.subscriptLower;
    if (!base_->isSingleGlyphRun()) {
        lower_ = std::max(lower_, b.descent + style.subscriptDrop);
    }
    // Never so high that the index's top reaches far into the letters.
    lower_ = std::max(lower_, s.ascent - 0.8 * style.xHeight);
    metrics_.ascent = std::max(metrics_.ascent, s.ascent - lower_);
    metrics_.descent = std::max(metrics_.descent, lower_ + s.descent);
    metrics_.width = std::max(metrics_.width, subscriptX_ + s.width + style.scriptSpace);
}

void Scripts::separateScripts(const MathStyle& style) {
    // Distance from the exponent's bottom to the index's top, both measured upwards from the
    // baseline. A raise of 6 with descent 1 and a lowering of 2 with ascent 5 give 5 - 3 = 2.
    const double gap =
        (raise_ - superscript_->metrics().descent) - (subscript_->metrics().ascent - lower_);
    const double wanted = 4.0 * style.rule;
    if (gap < wanted) {
        // Only the index moves, so the exponent keeps its height. Against a wanted gap of 4, a gap
        // of 2 lowers the index by 2 more; just the descent can grow from that.
        lower_ += wanted - gap;
        metrics_.descent = std::max(metrics_.descent, lower_ + subscript_->metrics().descent);
    }
}

void Scripts::paint(QPainter& painter, QPointF origin) const {
    base_->paint(painter, origin);
    if (superscript_) {
        // Painter coordinates grow downwards, hence the minus sign for raise_ and the plain lower_
        // below.
        superscript_->paint(painter, origin + QPointF(superscriptX_, -raise_));
    }
    if (subscript_) {
        subscript_->paint(painter, origin + QPointF(subscriptX_, lower_));
    }
}

// Uses the same offsets as paint(), and the two must change together or the collected parts would
// no longer lie where the ink is.
void Scripts::collectParts(QPointF origin, FormulaParts& parts) const {
    base_->collectParts(origin, parts);
    if (superscript_) {
        superscript_->collectParts(origin + QPointF(superscriptX_, -raise_), parts);
    }
    if (subscript_) {
        subscript_->collectParts(origin + QPointF(subscriptX_, lower_), parts);
    }
}

}  // namespace typesetting
