// Writes the two explanatory pages as pictures, for looking at them:
//   render_pages DIRECTORY
// makes introduction@1x.png, introduction@2x.png, advice@1x.png, ... there.
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTextStream>

#include "intro/advice_page.h"
#include "intro/introduction_page.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: render_pages DIRECTORY\n";
        return 2;
    }
    platform::installFontSubstitutes();
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    const QColor background = app.palette().color(QPalette::Window);
    const std::pair<QString, intro::Page> pages[] = {
        {QStringLiteral("introduction"), intro::introductionPage()},
        {QStringLiteral("advice"), intro::advicePage()},
    };
    for (const auto& [name, page] : pages) {
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            const QString file =
                directory.filePath(QStringLiteral("%1@%2x.png").arg(name).arg(ratio));
            if (!page.toImage(ratio, background).save(file)) {
                QTextStream(stderr) << "cannot write " << file << '\n';
                return 1;
            }
        }
    }
    return 0;
}
