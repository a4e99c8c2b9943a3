// The application object: the message loop, and the display of exceptions
// that escape an event handler or the start of the program.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>
#include <string>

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

// Whether the window can be shown at all: a platform named in QT_QPA_PLATFORM
// is trusted (the tests use offscreen); otherwise an X11 or Wayland display
// must be named. Called before the application object exists, so that a
// start without a display ends with one line on stderr naming what is
// missing, not with the toolkit's abort. `program` names the program in
// that line.
bool RequireDisplay(const char* program);

// The line RequireDisplay prints, or an empty string when a display (or a
// platform) is named by these environment values; nullptr: unset.
std::string MissingDisplayMessage(const char* program, const char* platform, const char* x11,
                                  const char* wayland);

// Program entry behind main(): creates the window with `createWindow`, runs
// the message loop and returns 0. An exception escaping either is shown like
// one from a handler.
int RunPanel(TApplication& app, const std::function<std::unique_ptr<QWidget>()>& createWindow);

// The program's icon, the pictures its desktop entry's icon is installed
// from.
QIcon PanelIcon();

// Sets the window font (the nearest sans-serif to the layout's 11-pixel
// face, built into the program), the window icon and the widget style that
// the layout was drawn for.
void ApplyPanelLook(QApplication& app);
