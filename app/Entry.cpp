// SPDX-License-Identifier: GPL-3.0-or-later
#include "Entry.h"

#include "Application.h"
#include "DeviceEmulator.h"
#include "DeviceServices.h"
#include "DisplayCheck.h"
#include "HidLink.h"
#include "Main.h"
#include "MessageBox.h"
#include "PanelLook.h"
#include "QtPlatform.h"
#include "ToolkitPlatform.h"
#include "Zel_comm.h"

#include <exception>

namespace {

// Starts the panel or its demo: both entries build a HidLink and pass it through RunProgram, which
// makes the application object, to RunPanelOver for the services and RunPanel for the window and
// its loop. Each layer holds its objects on its own stack, so they outlive the window using them.
int RunProgram(int argc, char** argv, HidLink& link, WindowFactory create,
               const char* messageTitle) {
    // QApplication keeps referring to argc and argv, so this object is declared before app and
    // destroyed after it.
    ProgramNameOnly qtArguments(argc, argv);
    ChooseToolkitPlatform();
    WatchDisplayOpening(argc > 0 ? argv[0] : nullptr);
    TApplication app(qtArguments.argc(), qtArguments.argv());
    DisplayOpened();
    // Has to precede RunPanelOver, which reads the title when it builds the platform services.
    app.setMessageTitle(QString::fromUtf8(messageTitle));
    ApplyPanelLook(app);
    return RunPanelOver(app, link, create);
}

} // namespace

std::unique_ptr<QWidget> CreateMainWindow(DeviceServices& services) {
    return std::make_unique<TForm1>(services);
}

std::unique_ptr<QWidget> CreateDemoWindow(DeviceServices& services) {
    auto window = std::make_unique<TForm1>(services);
    window->setWindowTitle(QString::fromUtf8(DemoWindowTitle));
    // The emulator is always there; should it ever not be, the window says
    // so as the panel's does.
    if (window->statusText() == QString::fromUtf8(ConnectedText)) {
        window->setStatusText(QString::fromUtf8(DemoConnectedText));
    }
    return window;
}

void ShowReadbackInForm1() {
    if (Form1 != nullptr) {
        Form1->SetConfigToFlashConfig();
    }
}

int RunPanelOver(TApplication& app, HidLink& link, WindowFactory create) {
    QtPlatform platform(app.messageTitle());
    DeviceServices services{link, platform, ShowReadbackInForm1};
    return RunPanel(app, [&services, create] { return create(services); });
}

ProgramNameOnly::ProgramNameOnly(int argc, char** argv) {
    // Static because argv_ keeps the pointer after the constructor returns; argv_[1] stays null
    // and ends the list.
    static char fallbackName[] = "tarnel-panel";
    argv_[0] = argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName;
}

int PanelMain(int argc, char** argv, HidApi& hid) {
    HidLink link(hid);
    return RunProgram(argc, argv, link, CreateMainWindow, PanelTitle);
}

int DemoMain(int argc, char** argv) {
    DeviceEmulator device;
    // A real device's reads wait for a report; the demo's do too, so the
    // commands take the time they take with hardware.
    device.setBlockWhenIdle(true);
    HidLink link(device);
    return RunProgram(argc, argv, link, CreateDemoWindow, DemoWindowTitle);
}

int RunPanel(TApplication& app, const std::function<std::unique_ptr<QWidget>()>& createWindow) {
    try {
        // Local to the try block: a throw destroys the window, which clears Form1, before a
        // handler shows the message.
        std::unique_ptr<QWidget> window = createWindow();
        window->show();
        app.exec();
    } catch (const std::exception& e) {
        app.ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        app.ShowException(QString());
    }
    return 0;
}
