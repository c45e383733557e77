#include <QApplication>

#include "platform/fonts.h"
#include "window_flow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("paraboloide"));
    platform::installFontSubstitutes();

    app::WindowFlow flow;
    flow.start();
    return QApplication::exec();
}
