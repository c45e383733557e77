// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the four windows at its design place and size, from one
// table in twips, converted to logical pixels as the windows place them.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <memory>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "parameters/form3.h"
#include "platform/drawing/twips.h"
#include "platform/widgets/controls.h"
#include "plot/window/form4.h"
#include "program_walk.h"
#include "typesetting/explanatory_panel.h"

namespace {

// One control as the windows' design gives it: twips from the top-left corner
// of its window's client area, or of its frame's when `frame` is set.
struct Placement {
    // Serves as the test row's tag and also as the key that isOptionButton() compares, so renaming
    // an option button's row here alone would put it under the exact size check.
    QString name;
    QWidget* window;
    QWidget* control;
    // Null for a control outside the group boxes; otherwise the parent the control must have,
    // since geometry() is measured from the parent.
    QWidget* frame;
    int left, top, width, height;
};

// Dereferences all four windows, so they must exist before the call. It is built anew on each
// call, and rows are found again by index, so the order must not vary between calls.
std::vector<Placement> designTable(const app::WindowFlow& flow) {
    intro::Form1* f1 = flow.form1();
    calibration::Form2* f2 = flow.form2();
    parameters::Form3* f3 = flow.form3();
    plot::Form4* f4 = flow.form4();
    return {
        {"Form1 OLE1", f1, f1->OLE1, nullptr, 690, 300, 10215, 7095},
        {"Form1 Command1", f1, f1->Command1, nullptr, 4200, 7440, 2895, 855},

        {"Form2 Label1", f2, f2->Label1, nullptr, 360, 240, 9135, 495},
        {"Form2 HScroll1", f2, f2->HScroll1, nullptr, 480, 1080, 5895, 255},
        {"Form2 Command2", f2, f2->Command2, nullptr, 360, 1560, 6255, 735},
        {"Form2 Text1", f2, f2->Text1, nullptr, 360, 2880, 735, 375},
        {"Form2 Command1", f2, f2->Command1, nullptr, 3120, 2880, 1575, 615},
        {"Form2 Command3", f2, f2->Command3, nullptr, 360, 4080, 1695, 615},

        {"Form3 Frame1", f3, f3->Frame1, nullptr, 960, 240, 9135, 975},
        {"Form3 Label8", f3, f3->Label8, f3->Frame1, 480, 480, 2055, 495},
        {"Form3 Text6", f3, f3->Text6, f3->Frame1, 3240, 360, 615, 495},
        {"Form3 Label9", f3, f3->Label9, f3->Frame1, 4440, 480, 2055, 495},
        {"Form3 Text7", f3, f3->Text7, f3->Frame1, 6960, 360, 615, 495},
        {"Form3 Label1", f3, f3->Label1, nullptr, 3240, 1320, 6135, 375},
        {"Form3 Label2", f3, f3->Label2, nullptr, 6360, 2160, 2655, 375},
        {"Form3 Text1", f3, f3->Text1, nullptr, 9840, 2040, 735, 495},
        {"Form3 Label3", f3, f3->Label3, nullptr, 6360, 2880, 2895, 375},
        {"Form3 Text2", f3, f3->Text2, nullptr, 9840, 2880, 735, 495},
        {"Form3 Label4", f3, f3->Label4, nullptr, 6360, 3600, 2775, 495},
        {"Form3 Text3", f3, f3->Text3, nullptr, 9840, 3600, 735, 495},
        {"Form3 Frame2", f3, f3->Frame2, nullptr, 1080, 2280, 2895, 1815},
        {"Form3 Option1", f3, f3->Option1, f3->Frame2, 240, 480, 1815, 375},
        {"Form3 Option2", f3, f3->Option2, f3->Frame2, 240, 1200, 1815, 255},
        {"Form3 Command1", f3, f3->Command1, nullptr, 3480, 4560, 1935, 735},
        {"Form3 Command2", f3, f3->Command2, nullptr, 7560, 4560, 1935, 735},
        {"Form3 OLE1", f3, f3->OLE1, nullptr, 330, 5850, 10815, 2175},

        {"Form4 Command1", f4, f4->Command1, nullptr, 960, 720, 1695, 615},
        {"Form4 Command2", f4, f4->Command2, nullptr, 3000, 720, 1695, 615},
        {"Form4 Command3", f4, f4->Command3, nullptr, 960, 1800, 1695, 615},
    };
}

int pixels(int twips) {
    return static_cast<int>(std::lround(platform::twipsToPixels(twips)));
}

// Rounds each of the four numbers on its own, so the right edge may differ by a pixel from a
// rounded sum: a left and a width of 10.4 pixels each give 10 and 10, although 20.8 would round to
// 21.
QRect designRect(const Placement& p) {
    return {pixels(p.left), pixels(p.top), pixels(p.width), pixels(p.height)};
}

// The two option buttons are as wide as each other, so that their circles
// line up: as wide as the first one's caption needs, never narrower than
// designed.
bool isOptionButton(const QString& name) {
    return name == QLatin1String("Form3 Option1") || name == QLatin1String("Form3 Option2");
}

}  // namespace

// One set of windows serves all the tests: initTestCase() walks the program until the four windows
// exist, and the tests after it only read geometry, so their order does not matter.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { flow_.reset(); }
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void optionButtonsLineUp();

private:
    std::unique_ptr<app::WindowFlow> flow_;
};

void LayoutTest::initTestCase() {
    // Comes before the windows are built, because the option buttons' width depends on the font
    // their captions are drawn in.
    useProgramFontsAndItalian();
    flow_ = std::make_unique<app::WindowFlow>();
    parameters::Form3* form3 = walkToParameters(*flow_, 10);
    QVERIFY(form3);
    form3->Option1->click();
    // Going on from the parameter window is what brings up the plot window, whose buttons are the
    // table's last rows.
    form3->Command2->click();
    QVERIFY(flow_->form4());
    QVERIFY(waitForActivation(flow_->form4()));
}

void LayoutTest::controlsStandWhereDesigned_data() {
    QTest::addColumn<int>("row");
    const std::vector<Placement> table = designTable(*flow_);
    for (std::size_t i = 0; i < table.size(); ++i) {
        QTest::newRow(qPrintable(table[i].name)) << static_cast<int>(i);
    }
}

void LayoutTest::controlsStandWhereDesigned() {
    QFETCH(int, row);
    const Placement p = designTable(*flow_)[static_cast<std::size_t>(row)];
    QVERIFY(p.control);
    // window() climbs to the top-level widget, so this holds for controls inside a frame too.
    QCOMPARE(p.control->window(), p.window);
    if (p.frame != nullptr) {
        QCOMPARE(p.control->parentWidget(), p.frame);
    } else {
        // Rules out a group box only; another container would pass here, but the position check
        // below still measures from that parent's corner.
        QVERIFY(!qobject_cast<QGroupBox*>(p.control->parentWidget()));
    }
    const QRect design = designRect(p);
    const QRect shown = p.control->geometry();
    // Only the width may grow beyond the design; a shifted corner or another height still fails.
    if (isOptionButton(p.name)) {
        QCOMPARE(shown.topLeft(), design.topLeft());
        QCOMPARE(shown.height(), design.height());
        QVERIFY2(shown.width() >= design.width(), qPrintable(QString::number(shown.width())));
    } else {
        QCOMPARE(shown, design);
    }
}

void LayoutTest::optionButtonsLineUp() {
    const parameters::Form3* f3 = flow_->form3();
    QCOMPARE(f3->Option1->width(), f3->Option2->width());
    QVERIFY2(f3->Option1->width() >= f3->Option1->sizeHint().width(),
             "\"Ellisse o Circonferenza\" shows whole");
    // right() is the last column covered, left + width - 1, so in a frame 190 pixels wide it may
    // reach 189. Checking Option1 is enough, as both buttons have the same designed left edge and
    // equal widths.
    QVERIFY(f3->Option1->geometry().right() < f3->Frame2->width());
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
