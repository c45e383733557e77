// SPDX-License-Identifier: GPL-3.0-or-later
// The six formulas as a reader sees them: fractions stacked over a bar as
// wide as their parts, radicals and overbars spanning what they cover, tall
// parentheses around the fractions of the paraboloid's equation, at every
// device pixel ratio the program may meet.
#include <QPainter>
#include <QRawFont>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "intro/formulas.h"
#include "page_reading.h"
#include "platform/widgets/fonts.h"
#include "typesetting/formula_builder.h"

using page_reading::deviceRect;
using page_reading::isDark;
using typesetting::FormulaParts;

namespace {

constexpr double kMargin = 6.0;  // logical pixels around a rendered formula

struct RenderedFormula {
    QImage image;
    FormulaParts parts;
    QPointF origin;
};

RenderedFormula render(const typesetting::Box& box, qreal ratio) {
    const typesetting::BoxMetrics& m = box.metrics();
    RenderedFormula r;
    r.origin = QPointF(kMargin, kMargin + m.ascent);
    r.image = QImage(std::ceil((m.width + 2 * kMargin) * ratio),
                     std::ceil((m.ascent + m.descent + 2 * kMargin) * ratio), QImage::Format_RGB32);
    r.image.setDevicePixelRatio(ratio);
    r.image.fill(Qt::white);
    QPainter painter(&r.image);
    painter.setPen(Qt::black);
    box.paint(painter, r.origin);
    box.collectParts(r.origin, r.parts);
    return r;
}

// Ink a reader can see: the faint fringe that antialiasing puts around a
// glyph does not count.
bool rowHasInk(const QImage& image, int y, int left, int right) {
    for (int x = left; x <= right; ++x) {
        if (qGray(image.pixel(x, y)) < 224) {
            return true;
        }
    }
    return false;
}

bool isSolidRow(const QImage& image, int y, const QRect& area) {
    // A rule's ends may be antialiased: one device pixel is spared at each.
    if (y < 0 || y >= image.height()) {
        return false;
    }
    for (int x = area.left() + 1; x < area.right(); ++x) {
        if (!isDark(image.pixel(x, y))) {
            return false;
        }
    }
    return true;
}

// The device rows where a rule is solid dark from end to end, or {-1, -1}:
// a rule smeared grey over two rows has none.
std::pair<int, int> solidRows(const QImage& image, const QRectF& rule) {
    const QRect area = deviceRect(image, rule);
    for (int y = area.top() - 1; y <= area.bottom() + 1; ++y) {
        if (isSolidRow(image, y, area)) {
            int last = y;
            while (isSolidRow(image, last + 1, area)) {
                ++last;
            }
            return {y, last};
        }
    }
    return {-1, -1};
}

bool isSolidRule(const QImage& image, const QRectF& rule) {
    return solidRows(image, rule).first >= 0;
}

// Walking away from a rule (up when `step` is -1, down when +1) within its
// columns, a reader meets at least one blank row and then ink, within
// `maxRows`: the part stands clear of the rule, on that side of it.
bool clearThenInk(const QImage& image, const QRectF& rule, int step, int maxRows) {
    const QRect area = deviceRect(image, rule);
    const auto [first, last] = solidRows(image, rule);
    const int start = step < 0 ? first - 1 : last + 1;
    int y = start;
    while (y >= 0 && y < image.height() && std::abs(y - start) <= maxRows &&
           !rowHasInk(image, y, area.left(), area.right())) {
        y += step;
    }
    const int blankRows = std::abs(y - start);
    return first >= 0 && blankRows >= 1 && blankRows <= maxRows && y >= 0 && y < image.height();
}

// The rows where a rectangle of the image has ink.
std::pair<int, int> inkRows(const QImage& image, const QRect& area) {
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (rowHasInk(image, y, area.left(), area.right())) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    return {top, bottom};
}

}  // namespace

class FormulaLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::installFontSubstitutes(); }

    void formulaFacesHaveTheirGlyphs();
    void partsAreWhereTheyBelong_data();
    void partsAreWhereTheyBelong();
    void fractionBarsLineUpWithTheEqualsSign_data();
    void fractionBarsLineUpWithTheEqualsSign();
    void tallParenthesesEncloseTheFractions_data();
    void tallParenthesesEncloseTheFractions();
};

void FormulaLayoutTest::formulaFacesHaveTheirGlyphs() {
    const typesetting::MathStyle s = typesetting::MathStyle::course();
    const std::pair<QFont, QString> faces[] = {
        {s.italic, QStringLiteral("xyzmqOA")},   {s.upright, QStringLiteral("cos()12")},
        {s.symbol, QStringLiteral("±=")},        {s.symbolItalic, QStringLiteral("β")},
        {s.scriptUpright, QStringLiteral("12")}, {s.scriptItalic, QStringLiteral("EI")},
    };
    for (const auto& [font, characters] : faces) {
        const QRawFont face = QRawFont::fromFont(font);
        for (const QChar c : characters) {
            QVERIFY2(face.supportsCharacter(c), qPrintable(QString(c)));
        }
    }
}

void FormulaLayoutTest::partsAreWhereTheyBelong_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("fractions");
    QTest::addColumn<int>("radicals");
    QTest::addColumn<int>("overbars");
    struct Row {
        int number, fractions, radicals, overbars;
    };
    // (x/q)² ± (y/m)² = 2z; m²x² ± q²y² = 2z m²q²; OA²(…) = 2m²q²z;
    // OA² = m²q²/(…) 2z; OA = mq/√(…) √(2z); OA_EI = mq/√(…).
    const Row rows[] = {{1, 2, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 1},
                        {4, 1, 0, 1}, {5, 1, 2, 1}, {6, 1, 1, 1}};
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const Row& row : rows) {
            QTest::addRow("formula %d at %.1fx", row.number, ratio)
                << row.number << ratio << row.fractions << row.radicals << row.overbars;
        }
    }
}

void FormulaLayoutTest::partsAreWhereTheyBelong() {
    QFETCH(int, number);
    QFETCH(qreal, ratio);
    QFETCH(int, fractions);
    QFETCH(int, radicals);
    QFETCH(int, overbars);
    const auto formulas = intro::introductionFormulas(typesetting::FormulaBuilder());
    const RenderedFormula r = render(*formulas[static_cast<std::size_t>(number - 1)].box, ratio);
    QCOMPARE(static_cast<int>(r.parts.fractions.size()), fractions);
    QCOMPARE(static_cast<int>(r.parts.radicals.size()), radicals);
    QCOMPARE(static_cast<int>(r.parts.overbars.size()), overbars);
    const int gapRows = static_cast<int>(std::ceil(6.0 * ratio));

    for (const typesetting::FractionParts& f : r.parts.fractions) {
        for (const QRectF& part : {f.numerator, f.denominator}) {
            // The wider part is exactly as wide as the bar: allow for rounding.
            QVERIFY(f.bar.left() <= part.left() + 1e-9 && f.bar.right() >= part.right() - 1e-9);
            QVERIFY(page_reading::inkPixels(r.image, part, Qt::white) > 0);
        }
        QVERIFY(f.numerator.bottom() <= f.bar.top());
        QVERIFY(f.denominator.top() >= f.bar.bottom());
        QVERIFY(isSolidRule(r.image, f.bar));
        QVERIFY2(clearThenInk(r.image, f.bar, -1, gapRows), "numerator above the bar");
        QVERIFY2(clearThenInk(r.image, f.bar, +1, gapRows), "denominator below the bar");
    }
    for (const typesetting::RadicalParts& root : r.parts.radicals) {
        QVERIFY(root.bar.left() <= root.radicand.left() &&
                root.bar.right() >= root.radicand.right());
        QVERIFY(root.bar.bottom() <= root.radicand.top());
        QVERIFY(root.sign.right() <= root.radicand.left());
        QVERIFY(page_reading::inkPixels(r.image, root.sign, Qt::white) > 0);
        QVERIFY(isSolidRule(r.image, root.bar));
        // Over the radicand's columns only, and a pixel in from its left:
        // the sign's stroke rises into the bar's left end.
        const QRectF overRadicand(root.radicand.left() + 1.0, root.bar.top(),
                                  root.radicand.width() - 1.0, root.bar.height());
        QVERIFY2(clearThenInk(r.image, overRadicand, +1, gapRows), "radicand under the bar");
    }
    for (const typesetting::OverbarParts& over : r.parts.overbars) {
        QVERIFY(over.bar.left() <= over.body.left() && over.bar.right() >= over.body.right());
        QVERIFY(over.bar.bottom() <= over.body.top());
        QVERIFY(isSolidRule(r.image, over.bar));
        QVERIFY2(clearThenInk(r.image, over.bar, +1, gapRows), "letters under the bar");
    }
}

void FormulaLayoutTest::fractionBarsLineUpWithTheEqualsSign_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0}) {
        for (const int number : {4, 5, 6}) {
            QTest::addRow("formula %d at %.1fx", number, ratio) << number << ratio;
        }
    }
}

void FormulaLayoutTest::fractionBarsLineUpWithTheEqualsSign() {
    // In "OA² = m²q²/(…)" the bar is on the math axis: level with the
    // middle of "=", between its two strokes.
    QFETCH(int, number);
    QFETCH(qreal, ratio);
    const auto formulas = intro::introductionFormulas(typesetting::FormulaBuilder());
    const RenderedFormula r = render(*formulas[static_cast<std::size_t>(number - 1)].box, ratio);
    QCOMPARE(static_cast<int>(r.parts.fractions.size()), 1);
    const QRectF bar = r.parts.fractions.front().bar;
    // Only the "=" stands in these columns, a thick space before the bar.
    const double em = typesetting::MathStyle::course().em;
    const QRect columns = deviceRect(r.image, QRectF(bar.left() - 0.75 * em, 0.0, 0.3 * em,
                                                     r.image.deviceIndependentSize().height()));
    std::vector<int> strokeRows;
    for (int y = 0; y < r.image.height(); ++y) {
        if (rowHasInk(r.image, y, columns.left(), columns.right())) {
            strokeRows.push_back(y);
        }
    }
    QVERIFY(!strokeRows.empty());
    const auto [barTop, barBottom] = solidRows(r.image, bar);
    QVERIFY(barTop >= 0);
    const auto above =
        std::count_if(strokeRows.begin(), strokeRows.end(), [&](int y) { return y < barTop; });
    const auto below =
        std::count_if(strokeRows.begin(), strokeRows.end(), [&](int y) { return y > barBottom; });
    QVERIFY2(above > 0 && below > 0, "the bar lies between the strokes of =");
    QCOMPARE(static_cast<std::size_t>(above + below), strokeRows.size());  // none crosses it
}

void FormulaLayoutTest::tallParenthesesEncloseTheFractions_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

void FormulaLayoutTest::tallParenthesesEncloseTheFractions() {
    QFETCH(qreal, ratio);
    const auto formulas = intro::introductionFormulas(typesetting::FormulaBuilder());
    const RenderedFormula r = render(*formulas[0].box, ratio);
    const double em = typesetting::MathStyle::course().em;
    for (const typesetting::FractionParts& f : r.parts.fractions) {
        // Left of each bar stands only its opening parenthesis, right of it
        // its closing one (the exponent is raised clear of the rows looked
        // at); each reaches from the numerator's top to the denominator's
        // bottom.
        const double top = f.numerator.top();
        const double bottom = f.denominator.bottom();
        const QRectF opening(f.bar.left() - 0.45 * em, top - 2.0, 0.45 * em, bottom - top + 4.0);
        const QRectF closing(f.bar.right(), top - 2.0, 0.45 * em, bottom - top + 4.0);
        for (const QRectF& side : {opening, closing}) {
            const auto [inkTop, inkBottom] = inkRows(r.image, deviceRect(r.image, side));
            QVERIFY(inkTop >= 0);
            QVERIFY(inkTop <= std::floor(top * ratio));
            QVERIFY(inkBottom >= std::ceil(bottom * ratio) - 1);
        }
    }
}

QTEST_MAIN(FormulaLayoutTest)
#include "formula_layout_test.moc"
