// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows form of QtPlatform.cpp: the wait and the beep are the Windows
// services themselves; the message box is the toolkit's, as on Linux.
#include "QtPlatform.h"

#include "Main.h"

#include <QMessageBox>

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

void QtPlatform::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tarnel Control Panel"),
                    QString::fromStdString(text), QMessageBox::Ok, Form1);
    box.exec();
}
