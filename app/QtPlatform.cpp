// SPDX-License-Identifier: GPL-3.0-or-later
// The message box of the device commands; the wait and the beep are in
// QtPlatformToolkit.cpp, or on Windows in QtPlatformWindows.cpp.
#include "QtPlatform.h"

#include "Main.h"
#include "MessageBox.h"

#include <utility>

QtPlatform::QtPlatform(QString messageTitle) : messageTitle_(std::move(messageTitle)) {}

void QtPlatform::ShowMessage(const std::string& text) {
    PanelMessageBox box(QMessageBox::NoIcon, messageTitle_, QString::fromStdString(text), Form1);
    box.exec();
}
