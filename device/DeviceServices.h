// SPDX-License-Identifier: GPL-3.0-or-later
// What the device commands are handed: the link to the device, the platform's
// wait, beep and message box, and what shows a record read back. The
// program's entry makes them once and hands them to the window; a test makes
// its own. Nothing holds them process-wide, so a window or a test reaches
// only the device it was given.
#pragma once

#include "HidApi.h"
#include "HidLink.h"
#include "Platform.h"

#include <functional>

struct DeviceServices {
    HidLink& link;
    PlatformServices& platform;
    // Runs after a readback has replaced FlashConfig, before its message box;
    // the program's shows the new record in the window. Empty: nothing shows it.
    std::function<void()> showReadback;
};

// Services that reach nothing: a link to no device and the console's
// platform. What a window made without services gets, so that it never
// looks at the machine's devices unless someone asked for them.
class NoDeviceServices {
public:
    NoDeviceServices() = default;
    NoDeviceServices(const NoDeviceServices&) = delete;
    NoDeviceServices& operator=(const NoDeviceServices&) = delete;

    DeviceServices& services() { return services_; }

private:
    NoDeviceHidApi hid_;
    HidLink link_{hid_};
    ConsolePlatform platform_;
    DeviceServices services_{link_, platform_, {}};
};
