// SPDX-License-Identifier: GPL-3.0-or-later
// The wait and the beep done with Qt (QtPlatformWindows.cpp has Windows'
// own); the message box, the same everywhere, is in QtPlatform.cpp.
#include "QtPlatform.h"

#include <QApplication>
#include <QThread>

void QtPlatform::Sleep(unsigned milliseconds) {
    // Blocks the thread on purpose: no tick, repaint or input is handled
    // while a device command waits for its reply.
    QThread::msleep(milliseconds);
}

void QtPlatform::MessageBeep() {
    QApplication::beep();
}
