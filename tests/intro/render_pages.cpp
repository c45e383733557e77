// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the two explanatory pages, alone and in their panels, as pictures
// for a person to look at:
//   render_pages DIRECTORY
// makes introduction-page@1x.png, introduction-panel@2x.png, advice-... there.
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTextStream>

#include "intro/introduction_page.h"
#include "parameters/advice_page.h"
#include "platform/widgets/fonts.h"
#include "typesetting/explanatory_panel.h"

namespace {

// Renders each explanatory page twice, directly through its toImage() and as a widget through
// panelPicture(), at three pixel ratios, which makes twelve PNG files. Both panels are given their
// window size first, because panelPicture() takes the picture's size from the panel. The first
// file that cannot be saved ends the program.
QImage panelPicture(typesetting::ExplanatoryPanel& panel, qreal ratio) {
    // Size in device pixels, rounded: 681 x 473 at 1.5 becomes 1022 x 710.
    QImage image(panel.size() * ratio, QImage::Format_RGB32);
    // Has to be set before rendering, so that the panel's logical coordinates fill the larger
    // image.
    image.setDevicePixelRatio(ratio);
    panel.render(&image);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Checked after QApplication has removed the options it handles itself from argc.
    if (argc != 2) {
        QTextStream(stderr) << "usage: render_pages DIRECTORY\n";
        return 2;
    }
    platform::installFontSubstitutes();
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    const QColor background = app.palette().color(QPalette::Window);

    // The panels at the sizes the windows give them (10215 x 7095 and
    // 10815 x 2175 twips).
    typesetting::ExplanatoryPanel introduction(intro::introductionPage(),
                                               typesetting::ExplanatoryPanel::Border::None);
    // Twips divided by 15: 10215 / 15 = 681 and 7095 / 15 = 473.
    introduction.resize(681, 473);
    typesetting::ExplanatoryPanel advice(parameters::advicePage(),
                                         typesetting::ExplanatoryPanel::Border::ThinSunken);
    advice.resize(721, 145);

    for (auto* panel : {&introduction, &advice}) {
        const QString name =
            panel == &introduction ? QStringLiteral("introduction") : QStringLiteral("advice");
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            // A whole ratio prints without decimals: "@1x.png", but "@1.5x.png".
            const QString suffix = QStringLiteral("@%1x.png").arg(ratio);
            const QString pageFile = directory.filePath(name + QStringLiteral("-page") + suffix);
            const QString panelFile = directory.filePath(name + QStringLiteral("-panel") + suffix);
            if (!panel->page().toImage(ratio, background).save(pageFile) ||
                !panelPicture(*panel, ratio).save(panelFile)) {
                QTextStream(stderr) << "cannot write to " << directory.path() << '\n';
                return 1;
            }
        }
    }
    return 0;
}
