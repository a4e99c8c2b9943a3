// The application object: the message loop, and the display of exceptions
// that escape an event handler or the start of the program.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // Shows an exception's message in the toolkit's error box. Tests replace
    // the display to record what would be shown.
    using ExceptionDisplay = std::function<void(const QString& message)>;
    void ShowException(const QString& message);
    void setExceptionDisplay(ExceptionDisplay display) { display_ = std::move(display); }

    // Catches what a handler throws, shows it and lets the loop go on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ExceptionDisplay display_;
};

// Program entry behind main(): creates the window with `createWindow`, runs
// the message loop and returns 0. An exception escaping either is shown like
// one from a handler.
int RunPanel(TApplication& app, const std::function<std::unique_ptr<QWidget>()>& createWindow);

// Sets the window font (the nearest sans-serif to the layout's 11-pixel
// face) and the widget style that the layout was drawn for.
void ApplyPanelLook(QApplication& app);
