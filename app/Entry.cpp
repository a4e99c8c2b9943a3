#include "Entry.h"

#include "Application.h"
#include "DeviceEmulator.h"
#include "HidLink.h"
#include "Main.h"
#include "Platform.h"
#include "QtPlatform.h"
#include "Zel_comm.h"

namespace {

int RunProgram(int argc, char** argv, HidLink& link) {
    if (!RequireDisplay(argc > 0 ? argv[0] : nullptr)) {
        return 1;
    }
    ProgramNameOnly qtArguments(argc, argv);
    TApplication app(qtArguments.argc(), qtArguments.argv());
    ApplyPanelLook(app);
    const InstalledServices services(link, QtPlatformServices());
    return RunPanel(app, CreateMainWindow);
}

} // namespace

std::unique_ptr<QWidget> CreateMainWindow() {
    return std::make_unique<TForm1>();
}

void ShowReadbackInForm1() {
    if (Form1 != nullptr) {
        Form1->SetConfigToFlashConfig();
    }
}

InstalledServices::InstalledServices(HidLink& link, PlatformServices& platform) {
    SetLink(&link);
    SetPlatform(&platform);
    SetReadbackHandler(ShowReadbackInForm1);
}

InstalledServices::~InstalledServices() {
    SetReadbackHandler({});
    SetPlatform(nullptr);
    SetLink(nullptr);
}

ProgramNameOnly::ProgramNameOnly(int argc, char** argv) {
    static char fallbackName[] = "tarnel-panel";
    argv_[0] = argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName;
}

int PanelMain(int argc, char** argv, HidApi& hid) {
    HidLink link(hid);
    return RunProgram(argc, argv, link);
}

int DemoMain(int argc, char** argv) {
    DeviceEmulator device;
    // A real device's reads wait for a report; the demo's do too, so the
    // commands take the time they take with hardware.
    device.setBlockWhenIdle(true);
    HidLink link(device);
    return RunProgram(argc, argv, link);
}
