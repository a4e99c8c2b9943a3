#include "Main.h"
#include "Application.h"

int main(int argc, char** argv) {
    if (!RequireDisplay(argc > 0 ? argv[0] : nullptr)) {
        return 1;
    }
    TApplication app(argc, argv);
    ApplyPanelLook(app);
    return RunPanel(app, [] {
        auto window = std::make_unique<TForm1>();
        Form1 = window.get();
        return std::unique_ptr<QWidget>(std::move(window));
    });
}
