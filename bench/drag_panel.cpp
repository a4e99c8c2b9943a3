// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's own start-up path (the same steps as app/main.cpp) for the drag
// benchmark: once shown it prints the screen point of the centre of TX1's
// right stick field and runs until killed.
#include "Application.h"
#include "DragProbe.h"
#include "Entry.h"
#include "Main.h"
#include "PanelLook.h"
#include "support/NoDeviceServices.h"
#include "ui_Main.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    DragProbe probe(app, [] {
        QWidget* field = Form1->ui()->ae1Panel;
        return field->mapToGlobal(QPoint(field->width() / 2, field->height() / 2));
    });
    ApplyPanelLook(app);
    return RunPanel(app, [] {
        auto window = std::make_unique<NoDeviceForm>();
        Form1 = window.get();
        return std::unique_ptr<QWidget>(std::move(window));
    });
}
