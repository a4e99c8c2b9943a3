// SPDX-License-Identifier: GPL-3.0-or-later
// X11 and Wayland: the toolkit's own attempt to open the display is the
// check. Its platform plugin reports a failure with warnings and then a
// fatal message, which would abort with a page of advice; here the fatal
// message ends the program with the one line instead, made of the warnings
// and what the client libraries wrote on stderr, both held back meanwhile.
// A display that takes the connection and never answers would hold the
// toolkit for ever: an alarm bounds the wait.
#include "DisplayCheck.h"

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

struct Opening {
    std::string program;
    DisplayEnvironment env;
    QtMessageHandler previous = nullptr;
    std::mutex heldLock; // the toolkit's own threads may report too
    std::vector<HeldMessage> held;
    // What the client libraries write on stderr, such as libxcb's copy of an
    // X server's reason for refusing the connection, kept off the terminal.
    std::FILE* stderrCopy = nullptr;
    int terminal = -1; // the real stderr meanwhile
    std::string noAnswerLine;
};
Opening* opening = nullptr;

// All the libraries wrote on stderr meanwhile.
std::string Copied() {
    std::string text;
    std::fflush(stderr);
    std::rewind(opening->stderrCopy);
    for (int c = 0; (c = std::fgetc(opening->stderrCopy)) != EOF;) {
        text += static_cast<char>(c);
    }
    return text;
}

// On one line, without trailing blanks.
std::string Flat(std::string text) {
    for (char& c : text) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        const std::lock_guard lock(opening->heldLock);
        opening->held.push_back({type, context.category ? context.category : "", text});
        return;
    }
    alarm(0);
    std::string said;
    {
        const std::lock_guard lock(opening->heldLock);
        for (const HeldMessage& m : opening->held) {
            if (m.type == QtWarningMsg || m.type == QtCriticalMsg) {
                said += (said.empty() ? "" : "; ") + Flat(m.text.toStdString());
            }
        }
    }
    if (said.empty()) {
        said = text.section(QLatin1Char('\n'), 0, 0).toStdString();
    }
    if (opening->stderrCopy != nullptr) {
        if (const std::string written = Flat(Copied()); !written.empty()) {
            said += "; " + written;
        }
    }
    const std::string line =
        DisplayFailureLine(opening->program.c_str(), opening->env, said) + "\n";
    (void)!write(opening->terminal, line.data(), line.size());
    _exit(1);
}

void NoAnswer(int /*signal*/) {
    const std::string& line = opening->noAnswerLine;
    (void)!write(opening->terminal, line.data(), line.size());
    _exit(1);
}

} // namespace

bool RequireDisplay(const char* program) {
    const std::string line =
        MissingDisplayMessage(program, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                              std::getenv("WAYLAND_DISPLAY"));
    if (line.empty()) {
        return true;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return false;
}

OpeningDisplay::OpeningDisplay(const char* program) {
    // A display that closes the connection makes the next write to it raise
    // SIGPIPE, which would end the program without a word, now or while it
    // runs; ignored, the write fails and the toolkit says so.
    std::signal(SIGPIPE, SIG_IGN);
    opening = new Opening;
    opening->program = program != nullptr ? program : "";
    opening->env = {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                    std::getenv("WAYLAND_DISPLAY")};
    opening->noAnswerLine =
        DisplayFailureLine(program, opening->env,
                           "no answer within " + std::to_string(DisplayAnswerSeconds) + " s") +
        "\n";
    std::fflush(stderr);
    opening->terminal = dup(STDERR_FILENO);
    if (opening->terminal < 0) {
        opening->terminal = STDERR_FILENO;
    } else if ((opening->stderrCopy = std::tmpfile()) != nullptr) {
        dup2(fileno(opening->stderrCopy), STDERR_FILENO);
    }
    opening->previous = qInstallMessageHandler(Hold);
    std::signal(SIGALRM, NoAnswer);
    alarm(DisplayAnswerSeconds);
}

void OpeningDisplay::done() {
    if (opening == nullptr) {
        return;
    }
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    qInstallMessageHandler(opening->previous);
    if (opening->stderrCopy != nullptr) {
        const std::string written = Copied();
        dup2(opening->terminal, STDERR_FILENO);
        close(opening->terminal);
        std::fclose(opening->stderrCopy);
        (void)!write(STDERR_FILENO, written.data(), written.size());
    }
    // Said now, as they would have been then.
    for (const HeldMessage& m : opening->held) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         m.category.empty() ? nullptr : m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
    delete opening;
    opening = nullptr;
}

OpeningDisplay::~OpeningDisplay() {
    done();
}
