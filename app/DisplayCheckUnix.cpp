// SPDX-License-Identifier: GPL-3.0-or-later
// X11 and Wayland: the toolkit's own attempt to open the display is the
// check. Its platform plugin reports a failure with warnings and then a
// fatal message, which would abort with a page of advice; here the fatal
// message ends the program with the one line instead, made of the warnings
// and of what the client libraries wrote on stderr (libxcb writes an X
// server's reason for refusing there), both held back meanwhile. A display
// that takes the connection and never answers would hold the toolkit for
// ever: an alarm bounds the wait.
#include "DisplayCheck.h"

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct Watch {
    std::string program; // its file name, which starts the line
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::mutex lock;                // the toolkit's own threads may report too
    std::string said;               // the toolkit's warnings, for the line
    std::string held;               // all it said, for the terminal once the display opened
    std::FILE* libraries = nullptr; // what they write on stderr meanwhile
    int terminal = STDERR_FILENO;   // the real stderr
    std::string noAnswer;           // made beforehand: the alarm may only write it
};
std::unique_ptr<Watch> watch;

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

std::string Line(const std::string& said) {
    const auto named = [](const char* what, const char* value, const char* variable) {
        return IsSet(value) ? what + std::string(value) + " (" + variable + ")" : std::string();
    };
    const std::string wayland = named("the Wayland display ", watch->wayland, "WAYLAND_DISPLAY");
    const std::string x11 = named("the X11 display ", watch->x11, "DISPLAY");
    const std::string line =
        watch->program + ": no display to show the window on: " +
        (wayland.empty() && x11.empty()
             ? "neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set"
             : "cannot open " + wayland + (wayland.empty() || x11.empty() ? "" : " or ") + x11) +
        named(" with the toolkit's platform ", watch->platform, "QT_QPA_PLATFORM");
    return (said.empty() ? line : line + ": " + said) + "\n";
}

[[noreturn]] void Fail(const std::string& said) {
    const std::string line = Line(said);
    (void)!write(watch->terminal, line.data(), line.size());
    _exit(1);
}

// On one line, without trailing blanks.
std::string Flat(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '\r', ' ');
    return text.erase(text.find_last_not_of(' ') + 1);
}

std::string Written() {
    std::string text;
    std::fflush(stderr);
    if (watch->libraries != nullptr) {
        std::rewind(watch->libraries);
        for (int c = 0; (c = std::fgetc(watch->libraries)) != EOF;) {
            text += static_cast<char>(c);
        }
    }
    return text;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard guard(watch->lock);
    if (type != QtFatalMsg) {
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            watch->said += (watch->said.empty() ? "" : "; ") + Flat(text.toStdString());
        }
        watch->held += qFormatLogMessage(type, context, text).toStdString() + "\n";
        return;
    }
    alarm(0);
    std::string said =
        watch->said.empty() ? text.section(QLatin1Char('\n'), 0, 0).toStdString() : watch->said;
    if (const std::string written = Flat(Written()); !written.empty()) {
        said += "; " + written;
    }
    Fail(said);
}

void NoAnswer(int /*signal*/) {
    (void)!write(watch->terminal, watch->noAnswer.data(), watch->noAnswer.size());
    _exit(1);
}

} // namespace

void WatchDisplayOpening(const char* program) {
    watch = std::make_unique<Watch>();
    watch->program =
        std::filesystem::path(IsSet(program) ? program : "tarnel-panel").filename().string();
    if (!IsSet(watch->platform) && !IsSet(watch->x11) && !IsSet(watch->wayland)) {
        Fail("");
    }
    // A display that closes the connection makes the next write to it raise
    // SIGPIPE, which would end the program without a word, now or while it
    // runs; ignored, the write fails and the toolkit says so.
    std::signal(SIGPIPE, SIG_IGN);
    watch->noAnswer = Line("no answer within " + std::to_string(DisplayAnswerSeconds) + " s");
    std::fflush(stderr);
    watch->libraries = std::tmpfile();
    if (const int terminal = watch->libraries != nullptr ? dup(STDERR_FILENO) : -1; terminal >= 0) {
        watch->terminal = terminal;
        dup2(fileno(watch->libraries), STDERR_FILENO);
    }
    qInstallMessageHandler(Hold);
    std::signal(SIGALRM, NoAnswer);
    alarm(DisplayAnswerSeconds);
}

void DisplayOpened() {
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    qInstallMessageHandler(nullptr); // the toolkit's own again
    std::string said = Written();
    {
        const std::lock_guard guard(watch->lock);
        said += watch->held;
    }
    if (watch->terminal != STDERR_FILENO) {
        dup2(watch->terminal, STDERR_FILENO);
        close(watch->terminal);
    }
    if (watch->libraries != nullptr) {
        std::fclose(watch->libraries);
    }
    (void)!write(STDERR_FILENO, said.data(), said.size());
    watch.reset();
}
