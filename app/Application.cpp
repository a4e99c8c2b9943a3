// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "MessageBox.h"

#include <exception>

// Exceptions that escape an event handler are caught around Qt's dispatch and go to ShowException,
// which hands the text to the replaceable display or, with none set, opens a modal box.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::ShowException(const QString& message) {
    if (display_) {
        display_(message);
        return;
    }
    PanelMessageBox box(QMessageBox::Critical, message, activeWindow());
    box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        // No text can be had from an unknown type, so the message is empty.
        ShowException(QString());
    }
    return false;
}
