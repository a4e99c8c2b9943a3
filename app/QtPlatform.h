// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services of the device commands, done with Qt: a blocking
// wait on the user-interface thread, QApplication::beep and a modal message
// box with one OK button. On Windows (QtPlatformWindows.cpp) the wait and
// the beep are Windows' own Sleep and MessageBeep.
#pragma once

#include "MessageBox.h"
#include "Platform.h"

#include <QString>

class QtPlatform final : public PlatformServices {
public:
    // `messageTitle`: the title of the message box, the application's.
    explicit QtPlatform(QString messageTitle = QString::fromUtf8(PanelTitle));
    void Sleep(unsigned milliseconds) override;
    void MessageBeep() override;
    void ShowMessage(const std::string& text) override;

private:
    QString messageTitle_;
};
