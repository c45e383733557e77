// SPDX-License-Identifier: GPL-3.0-or-later
// The explanatory panel: its page at natural size from the inner area's
// top-left corner, cut off at its edges, at any device pixel ratio; and
// nothing done in it reaches the window around it.
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>

#include "intro/introduction_page.h"
#include "parameters/advice_page.h"
#include "platform/widgets/fonts.h"
#include "typesetting/explanatory_panel.h"

using typesetting::ExplanatoryPanel;
using typesetting::Page;

namespace {

Page pageNamed(const QString& name) {
    return name == QLatin1String("introduction") ? intro::introductionPage()
                                                 : parameters::advicePage();
}

// Antialiased edges may blend a level apart on the way to the screen.
bool nearlyEqual(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
           std::abs(qBlue(a) - qBlue(b)) <= 4;
}

// The panel as the screen would show it, at a device pixel ratio.
QImage rendered(QWidget& panel, qreal ratio) {
    QImage image(panel.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);  // anything left unpainted shows
    panel.render(&image);
    return image;
}

// A window that counts what reaches it from its children.
class RecordingWindow : public QWidget {
public:
    int events = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++events; }
    void mouseReleaseEvent(QMouseEvent*) override { ++events; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++events; }
    void wheelEvent(QWheelEvent*) override { ++events; }
    void keyPressEvent(QKeyEvent*) override { ++events; }
    void keyReleaseEvent(QKeyEvent*) override { ++events; }
    void contextMenuEvent(QContextMenuEvent*) override { ++events; }
};

}  // namespace

class ExplanatoryPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::installFontSubstitutes(); }

    void showsThePageUnscaledFromTheInnerTopLeft_data();
    void showsThePageUnscaledFromTheInnerTopLeft();
    void inputInThePanelChangesNothing();
    void tellsScreenReadersWhatThePageSays();
};

void ExplanatoryPanelTest::showsThePageUnscaledFromTheInnerTopLeft_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QSize>("panelSize");
    QTest::addColumn<qreal>("ratio");
    // The two panels of the program (10215 x 7095 and 10815 x 2175 twips),
    // and one larger than its page, which must not stretch it.
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("introduction at %.1fx", ratio)
            << QStringLiteral("introduction") << false << QSize(681, 473) << ratio;
    }
    // At 1.5 the frame's one logical pixel puts the page half a device pixel
    // off the grid of a picture of the page alone: no pixel to compare with.
    for (const qreal ratio : {1.0, 2.0}) {
        QTest::addRow("advice at %.1fx", ratio)
            << QStringLiteral("advice") << true << QSize(721, 145) << ratio;
    }
    QTest::newRow("larger than the page")
        << QStringLiteral("advice") << true << QSize(800, 200) << 1.0;
}

void ExplanatoryPanelTest::showsThePageUnscaledFromTheInnerTopLeft() {
    QFETCH(QString, name);
    QFETCH(bool, framed);
    QFETCH(QSize, panelSize);
    QFETCH(qreal, ratio);
    ExplanatoryPanel panel(pageNamed(name), framed ? ExplanatoryPanel::Border::ThinSunken
                                                   : ExplanatoryPanel::Border::None);
    panel.resize(panelSize);
    const QColor window = panel.palette().color(QPalette::Window);
    const QImage shown = rendered(panel, ratio);
    const QImage page = panel.page().toImage(ratio, window);

    const int frame = framed ? 1 : 0;
    const QRect inner = panel.contentsRect();
    QCOMPARE(inner,
             QRect(frame, frame, panelSize.width() - 2 * frame, panelSize.height() - 2 * frame));
    const int offset = qRound(frame * ratio);
    const int innerWidth = qRound(inner.width() * ratio);
    const int innerHeight = qRound(inner.height() * ratio);
    for (int y = 0; y < innerHeight; ++y) {
        for (int x = 0; x < innerWidth; ++x) {
            const QPoint onPage(x, y);
            // Beyond the page's edge, the window's background.
            const QRgb expected = page.rect().contains(onPage) ? page.pixel(onPage) : window.rgb();
            if (!nearlyEqual(shown.pixel(x + offset, y + offset), expected)) {
                QFAIL(qPrintable(QStringLiteral("differs at %1, %2").arg(x).arg(y)));
            }
        }
    }
    if (framed) {
        // A thin sunken frame: a dark upper edge, a light lower one.
        const int middle = shown.width() / 2;
        QVERIFY(qGray(shown.pixel(middle, 0)) < qGray(window.rgb()));
        QVERIFY(qGray(shown.pixel(middle, shown.height() - 1)) > qGray(window.rgb()));
    }
}

void ExplanatoryPanelTest::inputInThePanelChangesNothing() {
    RecordingWindow window;
    window.resize(800, 600);
    auto* panel =
        new ExplanatoryPanel(intro::introductionPage(), ExplanatoryPanel::Border::None, &window);
    panel->setGeometry(46, 20, 681, 473);
    auto* button = new QPushButton(QStringLiteral("AVANTI"), &window);
    button->setGeometry(280, 496, 193, 57);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    const QImage before = panel->grab().toImage();
    const int windows = QApplication::topLevelWidgets().size();

    const QPoint inside(300, 200);
    QTest::mouseClick(panel, Qt::LeftButton, {}, inside);
    QTest::mouseClick(panel, Qt::RightButton, {}, inside);
    QTest::mouseDClick(panel, Qt::LeftButton, {}, inside);
    QWheelEvent wheel(inside, panel->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel, &wheel);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, inside, panel->mapToGlobal(inside));
    QApplication::sendEvent(panel, &menu);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape,
                              Qt::Key_Down, Qt::Key_PageDown, Qt::Key_A}) {
        QTest::keyClick(panel, key);
    }
    QTest::mouseClick(panel, Qt::LeftButton, {}, inside);

    QCOMPARE(window.events, 0);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(button->hasFocus());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(panel->grab().toImage(), before);  // neither scrolled nor changed
}

void ExplanatoryPanelTest::tellsScreenReadersWhatThePageSays() {
    const ExplanatoryPanel introduction(intro::introductionPage(), ExplanatoryPanel::Border::None);
    const ExplanatoryPanel advice(parameters::advicePage(), ExplanatoryPanel::Border::ThinSunken);
    QVERIFY(!introduction.accessibleName().isEmpty());
    QVERIFY(!advice.accessibleName().isEmpty());
    // The text a screen reader reads, one shown line to a line.
    const QStringList said = introduction.readableText().split(QLatin1Char('\n'));
    QCOMPARE(said.size(), 11);
    QCOMPARE(said.front(), QStringLiteral("PARABOLOIDE NELLO SPAZIO (cap. Quadriche)"));
    QCOMPARE(said.back(), QStringLiteral("ha + e iperbolico se –."));
    QVERIFY(said[6].endsWith(QStringLiteral("avevamo ottenuto che")));
    QVERIFY(said[7].startsWith(QStringLiteral("(formula: OA con indice E I")));
    QVERIFY(said[7].endsWith(QStringLiteral(") rappresentava l’ ELLISSE con + e l’IPERBOLE")));
    // Each formula is one unit of the text, from its opening parenthesis.
    const QString text = introduction.readableText();
    const auto formulas = introduction.readableUnits();
    QCOMPARE(formulas.size(), std::size_t{6});
    for (const auto& [start, end] : formulas) {
        const QString formula = text.mid(start, end - start);
        QVERIFY2(formula.startsWith(QStringLiteral("(formula: ")) && formula.endsWith(')'),
                 qPrintable(formula));
    }
    const QStringList advised = advice.readableText().split(QLatin1Char('\n'));
    QCOMPARE(advised.size(), 5);
    QVERIFY(advised[0].endsWith(QStringLiteral("danno movimento alla")));
    QVERIFY(advised[1].startsWith(QStringLiteral("figura: ma possono")));
}

QTEST_MAIN(ExplanatoryPanelTest)
#include "explanatory_panel_test.moc"
