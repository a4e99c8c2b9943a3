// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPlatform.h"

#include "Main.h"
#include "MessageBox.h"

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

void QtPlatform::ShowMessage(const std::string& text) {
    PanelMessageBox box(QMessageBox::NoIcon, QString::fromStdString(text), Form1);
    box.exec();
}
