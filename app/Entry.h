// SPDX-License-Identifier: GPL-3.0-or-later
// The program entries. Each picks the device link and the platform services,
// makes them the window's device services once, before the window exists,
// and hands them to the window; the window and its handlers use only those.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class HidApi;
class HidLink;
struct DeviceServices;
class TApplication;

// The one way the entries make the main window: a TForm1 over `services`,
// which is Form1 from then on.
std::unique_ptr<QWidget> CreateMainWindow(DeviceServices& services);

// The demo's window: the same window, whose title and status text say that
// it is the demo and what it is connected to, so no one takes a programming
// that "succeeded" against it for one of their device. Its message boxes
// carry the same title.
inline constexpr const char* DemoWindowTitle = "Tarnel Control Panel (demo, built-in device)";
inline constexpr const char* DemoConnectedText = "  Demo: connected to its built-in device";
std::unique_ptr<QWidget> CreateDemoWindow(DeviceServices& services);

using WindowFactory = std::unique_ptr<QWidget> (*)(DeviceServices& services);

// What a successful readback does in the program: shows the loaded record
// in Form1's controls (nothing while there is no window).
void ShowReadbackInForm1();

// The program's start once the application object and its look exist: the
// device services over `link` with the toolkit's platform and
// ShowReadbackInForm1, the window `create` makes over them, and the message
// loop (RunPanel). The platform's message boxes take the application's
// message title.
int RunPanelOver(TApplication& app, HidLink& link, WindowFactory create = CreateMainWindow);

// The command line the toolkit gets: the program's name alone. The program
// takes no arguments, so options such as -reverse, -stylesheet or
// -qwindowgeometry must not reach Qt; Qt's environment variables still do.
class ProgramNameOnly {
public:
    ProgramNameOnly(int argc, char** argv);
    int& argc() { return argc_; }
    char** argv() { return argv_; }

private:
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
};

// The panel: the device over `hid` (the system's hidapi in tarnel-panel) and
// the toolkit's platform services. Returns the program's exit code, 0; with
// no display to show the window on, the program ends with status 1.
int PanelMain(int argc, char** argv, HidApi& hid);

// The demo: the panel bound to the built-in device emulator, a well-behaved
// device, for trying the panel, programming and readback included, without
// hardware.
int DemoMain(int argc, char** argv);

// Program entry behind main(): creates the window with `createWindow`, runs
// the message loop and returns 0. An exception escaping either is shown like
// one from a handler.
int RunPanel(TApplication& app, const std::function<std::unique_ptr<QWidget>()>& createWindow);
