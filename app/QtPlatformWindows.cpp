// SPDX-License-Identifier: GPL-3.0-or-later
// The wait and the beep on Windows: the Windows services themselves, where
// QtPlatformToolkit.cpp has Qt's; the message box is in QtPlatform.cpp.
#include "QtPlatform.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

void QtPlatform::Sleep(unsigned milliseconds) {
    // Blocks the thread on purpose: no tick, repaint or input is handled
    // while a device command waits for its reply.
    ::Sleep(milliseconds);
}

void QtPlatform::MessageBeep() {
    // 0xFFFFFFFF is the simple beep; Qt's own beep asks for MB_OK, the
    // default sound, instead.
    ::MessageBeep(0xFFFFFFFF);
}
