// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services the device commands use: a blocking wait, the simple
// system beep and a modal message box with one OK button. The program's entry
// hands the toolkit's to the window; tests hand in a fake that records every
// call.
#pragma once

#include <string>

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    virtual void Sleep(unsigned milliseconds) = 0;
    virtual void MessageBeep() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
};
