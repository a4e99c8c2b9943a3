// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the display of exceptions that escape an event
// handler or the start of the program.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <utility>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // Shows an exception's message in the toolkit's error box. Tests replace
    // the display to record what would be shown.
    using ExceptionDisplay = std::function<void(const QString& message)>;
    void ShowException(const QString& message);
    void setExceptionDisplay(ExceptionDisplay display) { display_ = std::move(display); }

    // The title of the program's message boxes, set before the window
    // exists: the panel's own, or the demo's, so that no box of the demo
    // passes for one of the panel.
    const QString& messageTitle() const { return messageTitle_; }
    void setMessageTitle(QString title) { messageTitle_ = std::move(title); }

    // Catches what a handler throws, shows it and lets the loop go on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ExceptionDisplay display_;
    QString messageTitle_;
};
