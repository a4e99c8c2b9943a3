// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: the least a Qt Widgets program does to show one window with
// a label in it.
#include "StartupProbe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    StartupProbe probe(app);
    QLabel window(QStringLiteral("Minimal"));
    window.resize(607, 496);
    window.show();
    return app.exec();
}
