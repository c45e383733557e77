// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's PNG export of plots drawn on a plot window of a given
// client size, for the browser edition's tests to compare its canvas with:
//   desktop_plot_png OUT.png WIDTH HEIGHT SCROLL PLOT...
// where each PLOT is "q,m,p,alfa,beta,figure" (figure 1 ellipse, 2 hyperbola),
// whole numbers as the parameter window's texts, drawn one after the other
// with the calibration bar at SCROLL. Runs on the offscreen platform.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <cstdio>

#include "calibration/form2.h"
#include "parameters/form3.h"
#include "platform/widgets/fonts.h"
#include "plot/window/form4.h"
#include "plot/window/picture_actions.h"

namespace {
// The windows call it; here nothing is shown but the plot window.
class QuietNavigator final : public platform::Navigator {
public:
    void showForm(platform::FormId) override {}
    void endProgram() override {}
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: desktop_plot_png OUT.png WIDTH HEIGHT SCROLL PLOT...\n");
        return 2;
    }
    platform::installFontSubstitutes();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QuietNavigator navigator;
    calibration::Form2 form2(navigator);
    parameters::Form3 form3(navigator);
    plot::Form4 form4(navigator, form2, form3);

    form2.Form_Activate();
    form2.HScroll1->setValue(QString::fromLocal8Bit(argv[4]).toInt());
    form3.Form_Activate();
    // Shown first: a window's first show fits it to the screen, and the
    // client size asked for may be larger than the offscreen screen.
    form4.show();
    form4.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
    QApplication::processEvents();

    QLineEdit* fields[] = {form3.Text1, form3.Text2, form3.Text3, form3.Text6, form3.Text7};
    for (int i = 5; i < argc; ++i) {
        const QStringList values = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(','));
        if (values.size() != 6) {
            std::fprintf(stderr, "a plot is q,m,p,alfa,beta,figure: %s\n", argv[i]);
            return 2;
        }
        for (int k = 0; k < 5; ++k) {
            fields[k]->setText(values[k]);
        }
        (values[5] == QLatin1String("1") ? form3.Option1 : form3.Option2)->setChecked(true);
        form3.Command2_Click();
        form4.Form_Activate();
    }
    QApplication::processEvents();
    const QString error = form4.pictureActions().saveTo(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
