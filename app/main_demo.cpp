// The panel bound to the built-in device emulator, a well-behaved device: for
// trying the panel, programming and readback included, without hardware.
#include "Application.h"
#include "DeviceEmulator.h"
#include "Main.h"
#include "Zel_comm.h"

int main(int argc, char** argv) {
    if (!RequireDisplay(argc > 0 ? argv[0] : nullptr)) {
        return 1;
    }
    TApplication app(argc, argv);
    ApplyPanelLook(app);
    DeviceEmulator device;
    device.setBlockWhenIdle(true);
    HidLink link(device);
    SetLink(&link);
    return RunPanel(app, [] {
        auto window = std::make_unique<TForm1>();
        Form1 = window.get();
        return std::unique_ptr<QWidget>(std::move(window));
    });
}
