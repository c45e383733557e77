// SPDX-License-Identifier: GPL-3.0-or-later
// The real windows at the device pixel ratio CTest gives through
// QT_SCALE_FACTOR (1, 1.5 and 2): drawings are kept and shown at device
// resolution, dots keep their size in logical pixels, and the calibration
// finds the same Incr for the same logical client area.
#include <QApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <memory>

#include "activation_wait.h"
#include "app/window_flow.h"
#include "calibration/calibration.h"
#include "calibration/form2.h"
#include "intro/form1.h"
#include "parameters/form3.h"
#include "pixel_count.h"
#include "platform/widgets/client_scroller.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/image_surface.h"
#include "plot/core/surface_plot.h"
#include "plot/window/form4.h"
#include "typesetting/explanatory_panel.h"

namespace {

constexpr QRgb kCircle = 0xff800000u;  // palette colour 4, the calibration figure
constexpr QRgb kNavy = 0xff000080u;    // the first plot's colour
constexpr QRgb kRed = 0xffff0000u;     // the principal sections

QSize deviceSize(QSize logical, double ratio) {
    return QSize(static_cast<int>(std::lround(logical.width() * ratio)),
                 static_cast<int>(std::lround(logical.height() * ratio)));
}

QRect boundingBox(const QImage& image, QRgb colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] | 0xff000000u) == colour) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The window's pixels as the screen gets them.
QImage shown(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class DeviceRatioTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsRunAtTheGivenRatio();
    void calibrationFindsTheSameIncr();
    void plotIsShownPixelForPixel();
    void dotsKeepTheirLogicalSize();
    void introductionPageIsDrawnAtDeviceResolution();

private:
    double ratio_ = 1.0;
    std::unique_ptr<app::WindowFlow> flow_;
};

void DeviceRatioTest::initTestCase() {
    platform::installFontSubstitutes();
    ratio_ = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                 ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                 : 1.0;
    flow_ = std::make_unique<app::WindowFlow>();
    flow_->start();
    QVERIFY(waitForActivation(flow_->form1()));
    flow_->form1()->Command1->click();
    QVERIFY(waitForActivation(flow_->form2()));
}

void DeviceRatioTest::windowsRunAtTheGivenRatio() {
    // Otherwise every other check here would pass at ratio 1 whatever CTest asked for.
    QCOMPARE(flow_->form1()->devicePixelRatioF(), ratio_);
    calibration::Form2* form2 = flow_->form2();
    QCOMPARE(form2->devicePixelRatioF(), ratio_);
    QCOMPARE(form2->drawing().devicePixelRatio(), ratio_);
    QCOMPARE(form2->drawing().image().devicePixelRatio(), ratio_);
    QCOMPARE(form2->drawing().clientArea(), form2->size());
    // The image keeps the largest area it has held (the design size before
    // the window was maximized): it covers the client area's device pixels.
    const QSize device = deviceSize(form2->size(), ratio_);
    const QSize image = form2->drawing().image().size();
    QVERIFY2(image.width() >= device.width() && image.height() >= device.height(),
             qPrintable(QDebug::toString(image)));
}

void DeviceRatioTest::calibrationFindsTheSameIncr() {
    calibration::Form2* form2 = flow_->form2();
    // The same logical client area at every ratio, a true circle at Incr 0.75.
    form2->setWindowState(Qt::WindowNoState);
    form2->resize(400, 300);
    QTRY_COMPARE(form2->drawing().clientArea(), QSize(400, 300));
    const QSize device = deviceSize(QSize(400, 300), ratio_);
    constexpr int kRoundAt = 12;  // 12 x 0.02 + 0.51 = 0.75 = 300 / 400

    // Look at each scroll value's figure in device pixels and find the
    // roundest. Coming down from the top clears before each figure.
    form2->HScroll1->setValue(30);
    int roundest = 0;
    double bestSkew = 1e9;
    for (int v = 29; v >= 1; --v) {
        form2->HScroll1->setValue(v);
        const QImage& image = form2->drawing().image();
        const QRect box = boundingBox(image, kCircle);
        QVERIFY(!box.isEmpty());
        const double skew = std::abs(std::log(double(box.width()) / box.height()));
        if (skew < bestSkew) {
            bestSkew = skew;
            roundest = v;
        }
        if (v == kRoundAt) {
            // The axes span the client area's device pixels, and the circle
            // sits where the user scale puts it.
            // (A line's end point at the client's edge lands just beyond it.)
            const QRect axes = boundingBox(image, 0xff000000u);
            QCOMPARE(axes.topLeft(), QPoint(0, 0));
            QVERIFY2(std::abs(axes.width() - device.width()) <= 1 &&
                         std::abs(axes.height() - device.height()) <= 1,
                     qPrintable(QDebug::toString(axes)));
            using calibration::Calibration;
            const double across = device.width() / double(Calibration::kScaleWidth);
            const double centreX = (Calibration::kScaleWidth / 2 + 20000) * across;
            const double diameter = 2 * Calibration::kRadius * across;
            QVERIFY2(
                std::abs(box.center().x() - centreX) <= 1.0 + ratio_,
                qPrintable(
                    QStringLiteral("centre at %1, not %2").arg(box.center().x()).arg(centreX)));
            QVERIFY2(std::abs(box.width() - diameter) <= 1.0 + ratio_,
                     qPrintable(QStringLiteral("width %1, not %2").arg(box.width()).arg(diameter)));
            QVERIFY2(
                std::abs(box.height() - diameter) <= 1.0 + ratio_,
                qPrintable(QStringLiteral("height %1, not %2").arg(box.height()).arg(diameter)));
        }
    }
    QCOMPARE(roundest, kRoundAt);
}

void DeviceRatioTest::plotIsShownPixelForPixel() {
    flow_->form2()->Command1->click();
    QVERIFY(waitForActivation(flow_->form3()));
    flow_->form3()->Option1->click();
    flow_->form3()->Command2->click();
    QVERIFY(waitForActivation(flow_->form4()));
    plot::Form4* form4 = flow_->form4();
    const QImage& image = form4->drawing().image();
    QCOMPARE(image.devicePixelRatio(), ratio_);
    QCOMPARE(form4->drawing().clientArea(), form4->size());
    QVERIFY(countPixels(image, kNavy) > 0);

    // What reaches the screen is the backing image itself, not a picture
    // scaled up from logical pixels: equal pixel for pixel outside the buttons
    // (and the scroll bars of a window too small for its controls).
    const QImage screen = shown(form4);
    QCOMPARE(screen.size(), deviceSize(form4->size(), ratio_));
    QRectF buttons;
    for (const QWidget* b : {form4->Command1, form4->Command2, form4->Command3}) {
        buttons |= QRectF(b->geometry().topLeft() * ratio_, QSizeF(b->size()) * ratio_)
                       .adjusted(-1, -1, 1, 1);
    }
    QList<QRectF> covered{buttons};
    for (const QWidget* bar : {static_cast<const QWidget*>(form4->scroller().horizontalBar()),
                               static_cast<const QWidget*>(form4->scroller().verticalBar())}) {
        if (bar && bar->isVisible()) {
            covered << QRectF(bar->geometry().topLeft() * ratio_, QSizeF(bar->size()) * ratio_)
                           .adjusted(-1, -1, 1, 1);
        }
    }
    const auto isCovered = [&](QPointF p) {
        return std::any_of(covered.begin(), covered.end(),
                           [p](const QRectF& r) { return r.contains(p); });
    };
    int differing = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (!isCovered(QPointF(x, y)) &&
                (image.pixel(x, y) | 0xff000000u) != (screen.pixel(x, y) | 0xff000000u)) {
                ++differing;
            }
        }
    }
    QCOMPARE(differing, 0);
}

void DeviceRatioTest::dotsKeepTheirLogicalSize() {
    // The same plot on a surface of the same logical size at ratio 1.
    plot::Form4* form4 = flow_->form4();
    const QColor bg = form4->palette().color(QPalette::Window);
    platform::ImageSurface reference(
        {std::uint8_t(bg.red()), std::uint8_t(bg.green()), std::uint8_t(bg.blue())});
    reference.setClientArea(form4->size(), 1.0);
    plot::SurfacePlot plot;
    std::int16_t colour = 0;
    plot.activate({20, 10, 30, 45, 45}, flow_->form2()->Incr(), 1, colour, reference);

    // Ink covers about the same share of the window at every ratio; dots of
    // a fixed number of device pixels would cover 1 / ratio² of it. Discs
    // rounded to whole device pixels, and how much neighbours overlap, move
    // the share a little either way.
    for (const QRgb ink : {kNavy, kRed}) {
        const double atRatio = countPixels(form4->drawing().image(), ink) / (ratio_ * ratio_);
        const double atOne = countPixels(reference.image(), ink);
        QVERIFY(atOne > 100);
        const double share = atRatio / atOne;
        qInfo("ink %06x at ratio %.1f: %.3f of its share at ratio 1", ink & 0xffffffu, ratio_,
              share);
        QVERIFY2(share > 0.7 && share < 1.4,
                 qPrintable(
                     QStringLiteral("ink %1: %2 of the ratio-1 share").arg(ink, 0, 16).arg(share)));
    }
}

void DeviceRatioTest::introductionPageIsDrawnAtDeviceResolution() {
    intro::Form1* form1 = flow_->form1();
    form1->Command1->setFocus();  // no focus frame over the page
    const typesetting::ExplanatoryPanel* panel = form1->OLE1;
    const QImage screen = shown(form1->OLE1);
    QCOMPARE(screen.size(), deviceSize(panel->size(), ratio_));
    // The page drawn straight at this ratio: the screen shows the same
    // pixels, where a page scaled up from logical pixels would blur its edges.
    const QImage page = panel->page()
                            .toImage(ratio_, panel->palette().color(QPalette::Window))
                            .convertToFormat(QImage::Format_RGB32);
    const QRect compared = QRect(QPoint(0, 0), page.size()).intersected(screen.rect());
    int differing = 0;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        for (int x = compared.left(); x <= compared.right(); ++x) {
            const QRgb a = screen.pixel(x, y);
            const QRgb b = page.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 4 || std::abs(qGreen(a) - qGreen(b)) > 4 ||
                std::abs(qBlue(a) - qBlue(b)) > 4) {
                ++differing;
            }
        }
    }
    QCOMPARE(differing, 0);
    // And the page has ink to compare: text in black.
    QVERIFY(countPixels(page, 0xff000000u) > 1000);
}

QTEST_MAIN(DeviceRatioTest)
#include "device_ratio_test.moc"
