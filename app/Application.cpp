// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "MessageBox.h"

#include <exception>

// Exceptions thrown during event delivery are caught in notify and go to ShowException, which
// prefers an installed display over the modal box.
TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), messageTitle_(QString::fromUtf8(PanelTitle)) {}

void TApplication::ShowException(const QString& message) {
    if (display_) {
        display_(message);
        return;
    }
    PanelMessageBox box(QMessageBox::Critical, messageTitle_, message, activeWindow());
    box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        // Something other than a std::exception carries no text to read, so the message is empty.
        ShowException(QString());
    }
    return false;
}
