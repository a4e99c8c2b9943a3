// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services the device commands use: a blocking wait, the simple
// system beep and a modal message box with one OK button. The program's entry
// installs the toolkit's before the window exists; tests install a fake that
// records every call.
#pragma once

#include <string>

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    virtual void Sleep(unsigned milliseconds) = 0;
    virtual void MessageBeep() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
};

// The process-wide services. Until something is installed they are a
// console fallback: a real wait, the beep and the text on stderr.
PlatformServices& Platform();
// nullptr goes back to the console fallback.
void SetPlatform(PlatformServices* services);
