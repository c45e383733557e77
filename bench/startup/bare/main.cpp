// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: a bare Qt Widgets window of the introduction window's size.
#include <QApplication>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(778, 571);
    QPushButton button(QStringLiteral("AVANTI"), &window);
    window.show();
    return QApplication::exec();
}
