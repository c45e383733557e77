// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <memory>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "calibration/form2.h"
#include "extreme_cases.h"
#include "field_table.h"
#include "intro/form1.h"
#include "message_box_watcher.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/image_surface.h"
#include "platform/widgets/number_text.h"
#include "plot/window/form4.h"

// The real windows with extreme values typed in, and with bad input after a
// plot: what the plot window shows is always what the plot code draws from
// the cells, and a rejected field loses nothing that was there before.
class WindowRobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void extremesDrawAsThePlotCodeDoes_data();
    void extremesDrawAsThePlotCodeDoes();
    void badInputLosesNothing_data();
    void badInputLosesNothing();

private:
    // form3() and form4() dereference without a check, so they may be called only once calibrate()
    // or avanti() has found the window to exist.
    parameters::Form3& form3() const { return *flow_->form3(); }
    plot::Form4& form4() const { return *flow_->form4(); }
    void calibrate(int barValue);
    void type(const std::array<QString, kFieldCount>& texts);
    bool avanti();
    bool backToParameters(bool clear);
    std::unique_ptr<platform::ImageSurface> blankLikeThePlotWindow() const;
    void drawInto(platform::ImageSurface& surface, const plot::PlotCells& cells, int codip,
                  std::int16_t colour) const;

    std::unique_ptr<app::WindowFlow> flow_;
    std::unique_ptr<MessageBoxWatcher> boxes_;
};

namespace {
// In field order q, m, p, alfa, beta. The extremes test repeats these numbers as doubles when it
// draws the normal plot, so the two must change together.
const std::array<QString, kFieldCount> kDefaults{"20", "10", "30", "45", "45"};

// A text the parameter fields read as exactly this double.
QString exactText(double value) {
    // 17 significant digits bring any double back unchanged, and the default locale supplies the
    // decimal comma: 0.1 becomes 0,10000000000000001. Group separators are left out because the
    // fields refuse grouped digits, as the "1.000" row shows.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 17);
}
}  // namespace

void WindowRobustnessTest::initTestCase() {
    platform::installFontSubstitutes();
    // Must come before any window or exactText() is used: the typed texts and the "2.5" row count
    // on Italian number rules.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

// Runs before each data row, so plots and colour numbers start afresh every time. The watcher is
// created last and records only boxes opened after the calibration window is active.
void WindowRobustnessTest::init() {
    flow_ = std::make_unique<app::WindowFlow>();
    flow_->start();
    QVERIFY(waitForActivation(flow_->form1()));
    flow_->form1()->Command1->click();
    QVERIFY(waitForActivation(flow_->form2()));
    boxes_ = std::make_unique<MessageBoxWatcher>();
}

void WindowRobustnessTest::cleanup() {
    boxes_.reset();
    flow_.reset();
}

// From the calibration window (in front) to the parameter window. The bar
// starts at 1: it must move for "OK - continua" to accept.
void WindowRobustnessTest::calibrate(int barValue) {
    QScrollBar* bar = flow_->form2()->HScroll1;
    // A scroll bar reports a change only when its value differs from the current one. For 1 the
    // bar therefore goes 1, 2, 1; for 30 the first call changes nothing and the second moves it.
    bar->setValue(barValue == 1 ? 2 : 1);
    bar->setValue(barValue);
    flow_->form2()->Command1->click();
    QVERIFY(flow_->form3());
    QVERIFY(waitForActivation(flow_->form3()));
}

void WindowRobustnessTest::type(const std::array<QString, kFieldCount>& texts) {
    for (int i = 0; i < kFieldCount; ++i) {
        fieldBox(form3(), i)->setText(texts[static_cast<std::size_t>(i)]);
    }
}

// "AVANTI"; true when the plot window came to the front and drew.
bool WindowRobustnessTest::avanti() {
    // The outcome is returned, not verified here, because a failing QVERIFY leaves only the
    // function it stands in; the caller's own QVERIFY ends the test.
    form3().Command2->click();
    return flow_->form4() != nullptr && waitForActivation(flow_->form4());
}

// With `clear` the plot window is emptied on the way back; without it the plot stays and the next
// one is drawn over it.
bool WindowRobustnessTest::backToParameters(bool clear) {
    (clear ? form4().Command2 : form4().Command1)->click();
    return waitForActivation(flow_->form3());
}

std::unique_ptr<platform::ImageSurface> WindowRobustnessTest::blankLikeThePlotWindow() const {
    // Image comparison is exact, so background, client size and device pixel ratio must all be
    // those of the live window. Call this only when the plot window exists and has its final size.
    const QColor bg = form4().palette().color(QPalette::Window);
    auto surface = std::make_unique<platform::ImageSurface>(
        platform::Rgb{static_cast<std::uint8_t>(bg.red()), static_cast<std::uint8_t>(bg.green()),
                      static_cast<std::uint8_t>(bg.blue())});
    surface->setClientArea(form4().drawing().clientArea(), form4().drawing().devicePixelRatio());
    return surface;
}

// One plot as the plot code draws it, in colour number `colour`.
void WindowRobustnessTest::drawInto(platform::ImageSurface& surface, const plot::PlotCells& cells,
                                    int codip, std::int16_t colour) const {
    plot::SurfacePlot plot;
    // The plot code is handed the number before the wanted one: 0 for colour 1, 1 for colour 2.
    auto before = static_cast<std::int16_t>(colour - 1);
    // The increment is read from the calibration window, so the expected plot follows whatever
    // calibrate() has set.
    plot.activate(cells, flow_->form2()->Incr(), codip, before, surface);
}

void WindowRobustnessTest::extremesDrawAsThePlotCodeDoes_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("alfa");
    QTest::addColumn<double>("beta");
    QTest::addColumn<bool>("ellipse");
    for (const ExtremeCase& c : extremeCases()) {
        QTest::addRow("%s, ellipse", c.name) << c.q << c.m << c.p << c.alfa << c.beta << true;
        QTest::addRow("%s, hyperbola", c.name) << c.q << c.m << c.p << c.alfa << c.beta << false;
    }
}

void WindowRobustnessTest::extremesDrawAsThePlotCodeDoes() {
    QFETCH(double, q);
    QFETCH(double, m);
    QFETCH(double, p);
    QFETCH(double, alfa);
    QFETCH(double, beta);
    QFETCH(bool, ellipse);
    calibrate(ellipse ? 1 : 30);  // Incr 0.53 or 1.11
    (ellipse ? form3().Option1 : form3().Option2)->click();
    type({exactText(q), exactText(m), exactText(p), exactText(alfa), exactText(beta)});
    QVERIFY(avanti());
    QVERIFY(boxes_->seen().isEmpty());
    QCOMPARE(form3().PQ.value(), q);  // typed exactly
    QCOMPARE(form3().AB.value(), beta);

    const int codip = ellipse ? 1 : 2;
    auto expected = blankLikeThePlotWindow();
    // Drawn from the doubles themselves, not from the typed texts, so a value altered on its way
    // through the fields can show up as differing pixels.
    drawInto(*expected, {q, m, p, alfa, beta}, codip, 1);
    QVERIFY(form4().drawing().image() == expected->image());

    // Still usable: a normal plot on the cleared window is the normal plot.
    QVERIFY(backToParameters(true));
    type(kDefaults);
    QVERIFY(avanti());
    auto normal = blankLikeThePlotWindow();
    // Colour 2, because clearing the window does not restart the colour count.
    drawInto(*normal, {20, 10, 30, 45, 45}, codip, 2);
    QVERIFY(form4().drawing().image() == normal->image());
}

void WindowRobustnessTest::badInputLosesNothing_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("q letters") << 0 << "venti";
    // The point is the Italian group separator, so this is not two and a half.
    QTest::newRow("m English decimal point") << 1 << "2.5";
    QTest::newRow("p nan") << 2 << "nan";
    QTest::newRow("p Arabic-Indic digits") << 2 << "\u0663\u0660";
    // Beyond the largest double, about 1.8e308.
    QTest::newRow("alfa overflow") << 3 << "1e400";
    QTest::newRow("beta grouped thousands") << 4 << "1.000";
    QTest::newRow("beta empty") << 4 << "";
}

void WindowRobustnessTest::badInputLosesNothing() {
    QFETCH(int, field);
    QFETCH(QString, text);
    calibrate(10);
    form3().Option1->click();
    // Each value differs from the default of its field, so a cell that fell back to its default
    // would be noticed.
    type({"12", "-7", "25", "30", "60"});
    QVERIFY(avanti());
    const QImage shown = form4().drawing().image().copy();
    std::array<parameters::ParameterCell, kFieldCount> cells;
    for (int i = 0; i < kFieldCount; ++i) {
        cells[static_cast<std::size_t>(i)] = fieldCell(form3(), i);
    }

    QVERIFY(backToParameters(false));
    fieldBox(form3(), field)->setText(text);
    // Clicked directly, since avanti() would wait for a plot window that is not expected to come
    // forward.
    form3().Command2->click();
    // Comparing the whole list also fails on a second box or on none.
    QCOMPARE(boxes_->texts(), QStringList{fieldMessage(field)});
    QVERIFY(fieldCell(form3(), field).holdsEmptyText());
    for (int i = 0; i < kFieldCount; ++i) {
        if (i != field) {
            QCOMPARE(fieldCell(form3(), i).value(), cells[static_cast<std::size_t>(i)].value());
        }
    }
    // Neither the failed AVANTI nor the plot window brought to the front
    // touches the plot already there.
    QCOMPARE(form4().drawing().image(), shown);
    form4().activateWindow();
    QVERIFY(waitForActivation(flow_->form4()));
    QCOMPARE(form4().drawing().image(), shown);
    // The refused attempt uses up no colour number, which is why the corrected plot below is drawn
    // in colour 2.
    QCOMPARE(form3().Miocolor, std::int16_t{1});

    // Corrected, the next plot joins the first one.
    QVERIFY(backToParameters(false));
    // 40 appears nowhere in the first plot's values, so the second differs whichever field is
    // corrected; for field 3 it is 12, -7, 25, 40, 60.
    fieldBox(form3(), field)->setText(QStringLiteral("40"));
    QVERIFY(avanti());
    std::array<double, kFieldCount> next{12, -7, 25, 30, 60};
    next[static_cast<std::size_t>(field)] = 40;
    auto expected = blankLikeThePlotWindow();
    // Both plots go on one surface in the order the window drew them, as the later one may cover
    // pixels of the earlier.
    drawInto(*expected, {12, -7, 25, 30, 60}, 1, 1);
    drawInto(*expected, {next[0], next[1], next[2], next[3], next[4]}, 1, 2);
    QVERIFY(form4().drawing().image() == expected->image());
}

QTEST_MAIN(WindowRobustnessTest)
#include "window_robustness_test.moc"
