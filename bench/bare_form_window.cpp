// SPDX-License-Identifier: GPL-3.0-or-later
// The second yardstick of start-up: the panel's form as Qt alone builds it
// from Main.ui, in the panel's look (style and window font, without which Qt
// would lay out and paint other text and other controls), with no handler,
// picture, timer or device. The panel's start-up over this one is our own.
#include "Application.h"
#include "Layout.h"
#include "PanelLook.h"
#include "StartupProbe.h"
#include "ui_Main.h"

#include <QMainWindow>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    StartupProbe probe(app);
    ApplyPanelLook(app);
    QMainWindow window;
    Ui::TForm1 ui;
    ui.setupUi(&window);
    window.resize(ClientWidth, ClientHeight);
    window.move(WindowLeft, WindowTop);
    window.show();
    return app.exec();
}
