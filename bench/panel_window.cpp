// The panel's own start-up path (the same steps as app/main.cpp), ended by
// the probe once the window is on screen.
#include "Application.h"
#include "Main.h"
#include "StartupProbe.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    StartupProbe probe(app);
    ApplyPanelLook(app);
    return RunPanel(app, [] {
        auto window = std::make_unique<TForm1>();
        Form1 = window.get();
        return std::unique_ptr<QWidget>(std::move(window));
    });
}
