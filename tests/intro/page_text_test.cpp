// SPDX-License-Identifier: GPL-3.0-or-later
// The words and formulas of the two pages, line by line, at the baselines
// and in the faces the course's pages have.
#include <QMap>
#include <QRawFont>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "intro/introduction_page.h"
#include "page_reading.h"
#include "parameters/advice_page.h"
#include "platform/widgets/fonts.h"

using page_reading::lineText;
using typesetting::Page;
using typesetting::PlacedRun;

namespace {

// Builds the introduction and advice pages and checks them against tables of expected baselines,
// texts and faces, so a change in wording, wrapping or font shows up as a named failure. The
// tables list paragraphs, while a page knows only lines; paragraphsReadInOrder() bridges the two
// by counting baselines. Most checks read the page's lines and runs directly, and only the check
// on formula scripts looks at what painting hands to the paint device. Font substitutes have to be
// installed before a page is built, which initTestCase() sees to.
constexpr double kTwipsPerPixel = 15.0;
// 3 twips are 0.2 pixel. The tolerance applies to the paragraph tables only; a run is compared
// with its own line's baseline without it.
constexpr double kBaselineToleranceTwips = 3.0;

// A paragraph as the reader takes it in: its lines' texts joined by one
// space. `starts` and `ends` bound the text where its wording is free.
struct ExpectedParagraph {
    // One entry for each line the paragraph wraps to, top to bottom. It may not be empty, since
    // the row name takes front(), and the entries of all paragraphs together must add up to the
    // page's line count.
    std::vector<int> baselinesTwips;
    // Null, not merely empty, marks a field as not given. With all three texts null the paragraph
    // must read as empty, as for the blank lines at 217 and 935.
    QString text;  // whole text, or empty when only starts/ends are given
    QString starts;
    QString ends;
};

// Follows "{F6}" directly, hence the leading space. It spans a line break on the page, which the
// joined text shows as a plain space.
const QString kRest = QStringLiteral(
    " rappresentava l’ ELLISSE con + e l’IPERBOLE con il -; cioè una Eq. Polare in forma "
    "Parametrica.");

// 16 paragraphs on 19 lines: the one at 4171 takes three lines and the one at 5542 two. Order
// matters, because a paragraph's first line is found by counting the baselines before it.
std::vector<ExpectedParagraph> introductionParagraphs() {
    return {
        {{217}, {}, {}, {}},
        {{611}, {}, QStringLiteral("PARABOLOIDE NELLO SPAZIO "), {}},
        {{935}, {}, {}, {}},
        {{1220}, QStringLiteral("I°) Sia la quadrica detta PARABOLOIDE:"), {}, {}},
        {{1794}, QStringLiteral("{F1} \t{F2}"), {}, {}},
        {{2327}, QStringLiteral("sviluppiamola secondo quanto appreso:"), {}, {}},
        {{2837}, QStringLiteral("{F3}     {F4}"), {}, {}},
        {{3554}, QStringLiteral("ed infine \t*) {F5}"), {}, {}},
        {{4171, 4641, 5257}, {}, {}, QStringLiteral(" avevamo ottenuto che {F6}") + kRest},
        {{5542, 5830},
         QStringLiteral("Tale Quadrica *) è chiamata Paraboloide ellittico se il denominatore ha + "
                        "e iperbolico se –."),
         {},
         {}},
        {{6116}, {}, {}, {}},
        {{6402}, {}, {}, {}},
        {{6688}, {}, {}, {}},
        {{6974}, {}, {}, {}},
        {{7260}, {}, {}, {}},
        {{7546}, {}, {}, {}},
    };
}

// Four paragraphs on five lines, the first one wrapping once.
std::vector<ExpectedParagraph> adviceParagraphs() {
    return {
        {{199, 487},
         QStringLiteral("I valori PROSPETTICI ASSONOMETRICI sono quelli che danno movimento alla "
                        "figura: ma possono essere variati per migliorare la prospettiva."),
         {},
         {}},
        {{753},
         QStringLiteral("Provare con VALORI DELLE COSTANTI segnati 20-10-30 e poi cambiare."),
         {},
         {}},
        {{1019}, QStringLiteral("Il Parametro (p) è la massima altezza di z."), {}, {}},
        {{1307},
         QStringLiteral("La longitudine è la larghezza.  La latitudine è l’altezza"),
         {},
         {}},
    };
}

// Runs that are not running text (Courier New 12 pt, regular, black): on
// the line at `baselineTwips`, the run `text`, or every run if it is null.
struct DistinctFace {
    // Matched with ==, without the tolerance of the paragraph tables, so it has to be the exact
    // baseline the page reports.
    int baselineTwips;
    QString text;
    double points;
    bool bold;
    QColor colour;
};

// Takes a line index as found in PlacedRun::line, counted from 0 over all lines, blank ones
// included.
double baselineTwips(const Page& page, int line) {
    return page.lines()[static_cast<std::size_t>(line)].baselineTwips;
}

}  // namespace

// Lets a QList of these travel through a test data column and QFETCH. The macro has to stand at
// global scope, outside the unnamed namespace that holds the type.
Q_DECLARE_METATYPE(DistinctFace)

class PageTextTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, so every page below is laid out with the
    // substitutes in place.
    void initTestCase() { platform::installFontSubstitutes(); }

    // Qt Test pairs a slot with its _data namesake by name: the _data slot fills the table, then
    // the test runs once per row.
    void paragraphsReadInOrder_data();
    void paragraphsReadInOrder();
    void runsSitOnTheirLinesBaselines();
    void runsHaveTheirFaces_data();
    void runsHaveTheirFaces();
    void formulaScriptsAreSevenPoints();
    void everyCharacterIsInItsFace();
    void linesStayInsideThePageAndApart_data();
    void linesStayInsideThePageAndApart();
    void introductionTextEndsInsideItsPanel();
    void paragraphsWrapWhereThePageDoes();
};

void PageTextTest::paragraphsReadInOrder_data() {
    QTest::addColumn<bool>("introduction");
    QTest::addColumn<int>("paragraph");
    for (const bool introduction : {true, false}) {
        const auto expected = introduction ? introductionParagraphs() : adviceParagraphs();
        for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
            const int baseline = expected[static_cast<std::size_t>(i)].baselinesTwips.front();
            // The first baseline serves as the row's name, as in "introduction at 4171", so a
            // failure points at a paragraph. Within one page these baselines must therefore
            // differ.
            QTest::addRow("%s at %d", introduction ? "introduction" : "advice", baseline)
                << introduction << i;
        }
    }
}

void PageTextTest::paragraphsReadInOrder() {
    QFETCH(bool, introduction);
    QFETCH(int, paragraph);
    const Page page = introduction ? intro::introductionPage() : parameters::advicePage();
    const auto all = introduction ? introductionParagraphs() : adviceParagraphs();
    const ExpectedParagraph& expected = all[static_cast<std::size_t>(paragraph)];

    // The page's lines, one to one with the expected baselines in order.
    int first = 0;
    for (int i = 0; i < paragraph; ++i) {
        first += static_cast<int>(all[static_cast<std::size_t>(i)].baselinesTwips.size());
    }
    int lineCount = 0;
    for (const auto& p : all) {
        lineCount += static_cast<int>(p.baselinesTwips.size());
    }
    // A mismatch ends the test here, so the line indexes used below are known to exist on the
    // page.
    QCOMPARE(static_cast<int>(page.lines().size()), lineCount);

    QStringList texts;
    for (std::size_t i = 0; i < expected.baselinesTwips.size(); ++i) {
        const int line = first + static_cast<int>(i);
        QVERIFY2(
            std::abs(baselineTwips(page, line) - expected.baselinesTwips[i]) <=
                kBaselineToleranceTwips,
            qPrintable(QStringLiteral("line %1 at %2").arg(line).arg(baselineTwips(page, line))));
        texts.append(lineText(page, line));
    }
    const QString text = texts.join(QLatin1Char(' '));
    // The whole text is compared when it is given, and also when nothing is given, where it must
    // be empty. The paragraph at 611 gives only a start and skips this step.
    if (!expected.text.isNull() || (expected.starts.isNull() && expected.ends.isNull())) {
        QCOMPARE(text, expected.text.isNull() ? QString() : expected.text);
    }
    if (!expected.starts.isNull()) {
        // The size check demands that something follows the given start; the start alone would not
        // do.
        QVERIFY2(text.startsWith(expected.starts) && text.size() > expected.starts.size(),
                 qPrintable(text));
    }
    if (!expected.ends.isNull()) {
        QVERIFY2(text.endsWith(expected.ends) && text.size() > expected.ends.size(),
                 qPrintable(text));
    }
}

void PageTextTest::runsSitOnTheirLinesBaselines() {
    for (const Page& page : {intro::introductionPage(), parameters::advicePage()}) {
        double lastX = -1.0;
        int lastLine = -1;
        for (const PlacedRun& run : page.runs()) {
            // Origins are in pixels and baselines in twips, hence the factor of 15.
            QCOMPARE(run.origin.y() * kTwipsPerPixel, baselineTwips(page, run.line));
            // Left to right within a line, lines top to bottom.
            QVERIFY(run.line >= lastLine);
            if (run.line == lastLine) {
                // lastX is the right edge of the previous run, so runs on one line may touch but
                // not overlap. On a new line the check is skipped and the pen may return to the
                // left.
                QVERIFY(run.origin.x() >= lastX);
            }
            lastX = run.box.right();
            lastLine = run.line;
        }
    }
}

void PageTextTest::runsHaveTheirFaces_data() {
    QTest::addColumn<bool>("introduction");
    QTest::addColumn<QList<DistinctFace>>("distinct");
    QTest::newRow("introduction") << true
                                  << QList<DistinctFace>{
                                         {611, {}, 18.0, false, Qt::black},
                                         {3554, QStringLiteral("*)"), 14.0, true, Qt::black},
                                     };
    QTest::newRow("advice") << false
                            << QList<DistinctFace>{
                                   {753, QStringLiteral("VALORI DELLE COSTANTI"), 12.0, false,
                                    QColor(255, 0, 0)},
                               };
}

void PageTextTest::runsHaveTheirFaces() {
    QFETCH(bool, introduction);
    QFETCH(QList<DistinctFace>, distinct);
    const Page page = introduction ? intro::introductionPage() : parameters::advicePage();
    int distinctRuns = 0;
    for (const PlacedRun& run : page.runs()) {
        if (run.kind != PlacedRun::Kind::Text) {
            continue;
        }
        // Running text is the default; an entry that matches both line and text replaces it.
        DistinctFace wanted{0, {}, 12.0, false, Qt::black};
        for (const DistinctFace& s : distinct) {
            if (s.baselineTwips == baselineTwips(page, run.line) &&
                (s.text.isNull() || s.text == run.text)) {
                wanted = s;
                ++distinctRuns;
            }
        }
        QCOMPARE(run.style.family, QStringLiteral("Courier New"));
        QCOMPARE(run.style.points, wanted.points);
        QCOMPARE(run.style.bold, wanted.bold);
        QCOMPARE(run.style.colour, wanted.colour);
    }
    // Without this count a page lacking, say, the red phrase would pass, since its runs would just
    // be held to the default. Matches are counted in total, and an entry with null text can match
    // several runs.
    QVERIFY(distinctRuns >= distinct.size());
}

void PageTextTest::formulaScriptsAreSevenPoints() {
    // The formulas as painted: Times New Roman and Symbol, both in Liberation
    // Serif, at 12 pt, and every exponent and index at 7 pt. The six formulas hold 30 exponents
    // "2", the indices 1 and 2 of four pairs of cosines, and "EI" of OA.
    QMap<QString, int> scripts;
    int formulaTexts = 0;
    for (const page_reading::DrawnText& drawn :
         page_reading::drawnTexts(intro::introductionPage())) {
        const QString family = drawn.font.family();
        if (family == QLatin1String("Liberation Mono")) {
            continue;  // running text, in Courier New's twin
        }
        QCOMPARE(family, QStringLiteral("Liberation Serif"));
        ++formulaTexts;
        // The drawn size is a computed floating-point value, so it is compared within a hundredth
        // of a point.
        if (std::abs(drawn.points - 12.0) < 0.01) {
            continue;
        }
        QVERIFY2(std::abs(drawn.points - 7.0) < 0.01,
                 qPrintable(QStringLiteral("%1 at %2 pt").arg(drawn.text).arg(drawn.points)));
        ++scripts[drawn.text];
    }
    // The scripts counted below make up 39 texts (34 + 4 + 1), so at least 62 more must be drawn
    // at 12 points.
    QVERIFY(formulaTexts > 100);
    // An exponent "2" and an index "2" are the same text at the same size and fall into one count:
    // 30 + 4 = 34. Any other text at 7 points adds a key and fails the comparison.
    const QMap<QString, int> expected{{"2", 30 + 4}, {"1", 4}, {"EI", 1}};
    QCOMPARE(scripts, expected);
}

void PageTextTest::everyCharacterIsInItsFace() {
    // Without the glyph in the named face Qt would borrow one from another
    // font, and the page would no longer be set in its faces.
    for (const Page& page : {intro::introductionPage(), parameters::advicePage()}) {
        for (const PlacedRun& run : page.runs()) {
            if (run.kind != PlacedRun::Kind::Text) {
                continue;
            }
            // A QRawFont is one physical face without Qt's fallback fonts, so its answer concerns
            // this face alone.
            const QRawFont face = QRawFont::fromFont(run.style.font());
            for (const QChar c : run.text) {
                QVERIFY2(face.supportsCharacter(c),
                         qPrintable(QStringLiteral("%1 in %2").arg(c).arg(run.text)));
            }
        }
    }
}

void PageTextTest::linesStayInsideThePageAndApart_data() {
    QTest::addColumn<bool>("introduction");
    QTest::newRow("introduction") << true;
    QTest::newRow("advice") << false;
}

void PageTextTest::linesStayInsideThePageAndApart() {
    QFETCH(bool, introduction);
    const Page page = introduction ? intro::introductionPage() : parameters::advicePage();
    const QRectF sheet(QPointF(0.0, 0.0), page.size());
    for (const PlacedRun& run : page.runs()) {
        // A run without ink has a null rectangle, which QRectF::contains() never reports as
        // contained.
        if (!run.ink().isNull()) {
            QVERIFY2(sheet.contains(run.ink()), qPrintable(lineText(page, run.line)));
        }
    }
    // The formulas are tall; none may reach into the line above or below.
    const std::vector<int> lines = page_reading::nonEmptyLines(page);
    // Neighbours here are lines with something on them; blank lines between them are passed over.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        QVERIFY2(page_reading::inkBottom(page, lines[i - 1]) < page_reading::inkTop(page, lines[i]),
                 qPrintable(lineText(page, lines[i])));
    }
}

void PageTextTest::introductionTextEndsInsideItsPanel() {
    // The introduction panel is 7095 twips tall, the page 7841: only empty
    // lines may fall below the panel's bottom edge.
    const Page page = intro::introductionPage();
    const std::vector<int> lines = page_reading::nonEmptyLines(page);
    // This is the second line of the paragraph at 5542, so the comparison also fixes where that
    // paragraph wraps.
    QCOMPARE(lineText(page, lines.back()), QStringLiteral("ha + e iperbolico se –."));
    QVERIFY(page_reading::inkBottom(page, lines.back()) * kTwipsPerPixel < 7095.0);
    const int lastLine = static_cast<int>(page.lines().size()) - 1;
    // The six blank lines are the table's last entries, 6116 to 7546; the last of them lies beyond
    // 7095.
    QCOMPARE(lastLine - lines.back(), 6);
    QVERIFY(baselineTwips(page, lastLine) > 7095.0);
}

void PageTextTest::paragraphsWrapWhereThePageDoes() {
    const Page introduction = intro::introductionPage();
    const Page advice = parameters::advicePage();
    // The first line breaks after "alla", which leaves "figura:" to open the line at 487.
    QCOMPARE(lineText(advice, 0).split(QLatin1Char(' ')).last(), QStringLiteral("alla"));
    // Formula 6 opens the second line of its paragraph.
    const std::vector<int> lines = page_reading::nonEmptyLines(introduction);
    const auto formulaSix = std::find_if(lines.begin(), lines.end(), [&](int line) {
        return lineText(introduction, line).startsWith(QStringLiteral("{F6}"));
    });
    QVERIFY(formulaSix != lines.end());
    // Stepping back one entry relies on text standing above the formula; here it is the first line
    // of the same paragraph, at 4171.
    QVERIFY(
        lineText(introduction, *(formulaSix - 1)).endsWith(QStringLiteral("avevamo ottenuto che")));
}

// Supplies a main() that creates the application object, which fonts need, and runs the slots. The
// moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PageTextTest)
#include "page_text_test.moc"
