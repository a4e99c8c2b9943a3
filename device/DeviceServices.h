// SPDX-License-Identifier: GPL-3.0-or-later
// What the device commands are handed: the link to the device, the platform's
// wait, beep and message box, and what shows a record read back. The
// program's entry makes them once and hands them to the window; a test makes
// its own. Nothing holds them process-wide, so a window or a test reaches
// only the device it was given.
#pragma once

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
