// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "message_box_watcher.h"
#include "parameters/form3.h"
#include "pixel_count.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "plot/window/form4.h"
#include "program_walk.h"
#include "recording_target.h"

// The plot window on the offscreen platform: plots pile up on its image,
// "Cancella e riprendi" clears them, and what is shown is the dots the
// plot computed from the parameter window's cells.
class PlotWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buttonsStandOverTheDrawing();
    void shownDotsAreTheComputedDots();
    void plotsPileUpInTheNextColour();
    void cancellaClearsBeforeTheNextPlot();
    void activationWithARejectedCellDrawsNothing();
    void coveringAndResizingKeepThePicture();

private:
    // Returns null on failure instead of using QVERIFY, whose bare return compiles only in a void
    // function. Each caller therefore checks the pointer itself.
    plot::Form4* plotDefaults();
    void backToParameters(platform::CommandButton* button);

    // Rebuilt by init() for each test, so the image and the colour number never carry over from
    // one test to the next.
    std::unique_ptr<app::WindowFlow> flow_;
    std::unique_ptr<MessageBoxWatcher> boxes_;
};

namespace {
const QRgb kNavy = qRgb(0, 0, 128);   // colour number 1
const QRgb kGreen = qRgb(0, 128, 0);  // colour number 2
// Red dots appear beside the navy ones in the first plot, so the tests count both as dot colours.
const QRgb kRed = qRgb(255, 0, 0);

}  // namespace

void PlotWindowTest::initTestCase() {
    useProgramFontsAndItalian();
}

void PlotWindowTest::init() {
    flow_ = std::make_unique<app::WindowFlow>();
    // A failed check in init() makes Qt Test skip the test function, so the tests may rely on
    // form3() being there.
    QVERIFY(walkToParameters(*flow_, 10));  // Incr 0.71
    boxes_ = std::make_unique<MessageBoxWatcher>();
}

void PlotWindowTest::cleanup() {
    boxes_.reset();
    flow_.reset();
}

plot::Form4* PlotWindowTest::plotDefaults() {
    parameters::Form3* form3 = flow_->form3();
    form3->Option1->click();
    form3->Command2->click();
    // Asked for only after the click that opens the plot window. The plot is drawn on activation,
    // so the image is worth looking at only once the wait has succeeded.
    plot::Form4* form4 = flow_->form4();
    if (form4 == nullptr || !waitForActivation(form4)) {
        return nullptr;
    }
    return form4;
}

void PlotWindowTest::backToParameters(platform::CommandButton* button) {
    button->click();
    // A failure here is recorded but returns from this helper only. The calling test runs on to
    // its next check.
    QVERIFY(waitForActivation(flow_->form3()));
}

void PlotWindowTest::buttonsStandOverTheDrawing() {
    plot::Form4* form4 = plotDefaults();
    QVERIFY(form4);
    QVERIFY(form4->isMaximized());
    QCOMPARE(form4->Command1->text(), QStringLiteral("RIPRENDI"));
    QCOMPARE(form4->Command2->text(), QStringLiteral("Cancella e riprendi"));
    QCOMPARE(form4->Command3->text(), QStringLiteral("ESCI"));
    QCOMPARE(form4->Command1->geometry(), QRect(64, 48, 113, 41));
    QCOMPARE(form4->Command2->geometry(), QRect(200, 48, 113, 41));
    QCOMPARE(form4->Command3->geometry(), QRect(64, 120, 113, 41));
    // Tab goes from ESCI to "Cancella e riprendi" to RIPRENDI, the reverse of the buttons'
    // numbering.
    QCOMPARE(form4->Command3->nextInFocusChain(), form4->Command2);
    QCOMPARE(form4->Command2->nextInFocusChain(), form4->Command1);
    // The drawing spans the whole client area, beneath the buttons.
    QCOMPARE(form4->drawing().clientArea(), form4->size());
}

void PlotWindowTest::shownDotsAreTheComputedDots() {
    plot::Form4* form4 = plotDefaults();
    QVERIFY(form4);
    // The same plot, recorded dot by dot instead of drawn.
    parameters::Form3* form3 = flow_->form3();
    plot::SurfacePlot plot;
    RecordingTarget recorded;
    std::int16_t colour = 0;
    // The cells are q, m, p, alfa and beta, and must equal what the parameter window holds by
    // default, or the two plots differ. The colour goes in as 0 and comes out as 1, the number the
    // window's own first plot has left in Miocolor.
    plot.activate({20, 10, 30, 45, 45}, flow_->form2()->Incr(), 1, colour, recorded);
    QCOMPARE(colour, form3->Miocolor);
    // 50653 is 37 x 37 x 37, a whole cube of samples.
    QCOMPARE(recorded.points.size(), std::size_t{50653});

    const QImage shown = form4->grab().toImage();
    // Turns plot units into window pixels, the drawing being 200 units wide. In a window 800
    // pixels wide sx is 4, so a dot at x 50 is looked for at pixel 200.
    const double sx = form4->width() / 200.0;
    const double sy = form4->height() / static_cast<double>(recorded.scaleHeight());
    // The grab shows the buttons too, and they hide the dots beneath them. The union is one
    // rectangle, 249 x 113 at (64, 48), so the empty corner under Command2 is left out as well.
    const QRect buttons =
        form4->Command1->geometry() | form4->Command2->geometry() | form4->Command3->geometry();
    int checked = 0;
    for (const auto& dot : recorded.points) {
        const QPoint at(static_cast<int>(dot.x * sx), static_cast<int>(dot.y * sy));
        if (!shown.rect().contains(at) || buttons.contains(at)) {
            continue;
        }
        // Within a pixel: some pixel of the 3 x 3 around is a dot's colour.
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy) {
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                // qRgb() colours are opaque, so the alpha byte is filled in before comparing.
                const QRgb c = shown.pixel(at + QPoint(dx, dy)) | 0xff000000u;
                found = c == kNavy || c == kRed;
            }
        }
        // Only for a dot about to fail: prints the 5 x 5 pixels around it, the scales and sizes,
        // and the focus chain.
        if (!found) {
            for (int dy = -2; dy <= 2; ++dy) {
                QString row;
                for (int dx = -2; dx <= 2; ++dx)
                    row += QString::number(shown.pixel(at + QPoint(dx, dy)), 16) + " ";
                qDebug() << row;
            }
            qDebug() << dot.x << dot.y << sx << sy << shown.size() << form4->size()
                     << form4->drawing().image().size() << shown.devicePixelRatio();
            // The focus chain is a ring, so the walk ends when it comes back to its start.
            for (QWidget* w = form4->Command3;;) {
                qDebug() << w;
                w = w->nextInFocusChain();
                if (w == form4->Command3)
                    break;
            }
        }
        QVERIFY2(found, qPrintable(QStringLiteral("no dot at %1, %2").arg(at.x()).arg(at.y())));
        ++checked;
    }
    // Guards against a loop that passes by skipping: at most 652 of the 50653 dots may lie under
    // the buttons or outside the image.
    QVERIFY(checked > 50000);
    QVERIFY(countPixels(shown, kNavy) > 1000);
    QVERIFY(countPixels(shown, kRed) > 500);
}

void PlotWindowTest::plotsPileUpInTheNextColour() {
    plot::Form4* form4 = plotDefaults();
    QVERIFY(form4);
    const int navy = countPixels(form4->drawing().image(), kNavy);
    QVERIFY(navy > 0);
    QCOMPARE(countPixels(form4->drawing().image(), kGreen), 0);

    backToParameters(form4->Command1);  // "RIPRENDI": the drawing stays
    // A changed cell keeps the second plot from falling exactly on the first, which would leave no
    // navy to find.
    flow_->form3()->Text7->setText(QStringLiteral("30"));
    flow_->form3()->Command2->click();
    QVERIFY(waitForActivation(form4));
    QCOMPARE(flow_->form3()->Miocolor, std::int16_t{2});
    QVERIFY(countPixels(form4->drawing().image(), kGreen) > 0);
    QVERIFY(countPixels(form4->drawing().image(), kNavy) > 0);  // the first plot, partly covered

    // Bringing the plot window to the front again draws once more, in colour 3.
    flow_->form3()->activateWindow();
    // The plot window must lose the activation first, or activating it again would change nothing
    // and start no plot.
    QVERIFY(waitForActivation(flow_->form3()));
    form4->activateWindow();
    QVERIFY(waitForActivation(form4));
    QCOMPARE(flow_->form3()->Miocolor, std::int16_t{3});
    QVERIFY(countPixels(form4->drawing().image(), qRgb(0, 128, 128)) > 0);
}

void PlotWindowTest::cancellaClearsBeforeTheNextPlot() {
    plot::Form4* form4 = plotDefaults();
    QVERIFY(form4);
    backToParameters(form4->Command2);  // "Cancella e riprendi"
    QCOMPARE(countPixels(form4->drawing().image(), kNavy), 0);
    QCOMPARE(countPixels(form4->drawing().image(), kRed), 0);
    flow_->form3()->Command2->click();
    QVERIFY(waitForActivation(form4));
    // Clearing empties the image but does not restart the colours: the next plot is green, number
    // 2, and no navy comes back with it.
    QCOMPARE(countPixels(form4->drawing().image(), kNavy), 0);
    QVERIFY(countPixels(form4->drawing().image(), kGreen) > 0);
}

void PlotWindowTest::activationWithARejectedCellDrawsNothing() {
    plot::Form4* form4 = plotDefaults();
    QVERIFY(form4);
    backToParameters(form4->Command1);
    flow_->form3()->Text3->setText(QStringLiteral("alto"));
    flow_->form3()->Command2->click();
    QCOMPARE(boxes_->texts(), QStringList{QStringLiteral("Parametro p non è un numero")});
    QVERIFY(flow_->form3()->PP.holdsEmptyText());

    // A deep copy, so that anything drawn later into the window's image cannot change the picture
    // compared against.
    const QImage before = form4->drawing().image().copy();
    form4->activateWindow();  // the user brings the plot window to the front
    QVERIFY(waitForActivation(form4));
    QCOMPARE(form4->drawing().image(), before);
    // An activation that draws nothing must not use up a colour number either.
    QCOMPARE(flow_->form3()->Miocolor, std::int16_t{1});
}

void PlotWindowTest::coveringAndResizingKeepThePicture() {
    plot::Form4* form4 = plotDefaults();
    QVERIFY(form4);
    const int navy = countPixels(form4->drawing().image(), kNavy);
    form4->showNormal();
    form4->resize(300, 200);
    // The window system applies sizes and states through events, so these checks retry while the
    // event loop runs.
    QTRY_COMPARE(form4->size(), QSize(300, 200));
    form4->showMaximized();
    QTRY_VERIFY(form4->isMaximized());
    // An equal count shows the picture was neither cropped by the smaller window nor drawn over.
    QCOMPARE(countPixels(form4->drawing().image(), kNavy), navy);
    QCOMPARE(flow_->form3()->Miocolor, std::int16_t{1});  // no new plot from repainting
}

QTEST_MAIN(PlotWindowTest)
#include "plot_window_test.moc"
