// SPDX-License-Identifier: GPL-3.0-or-later
// The display check: what its one line says for each environment, and the
// programs against X servers that fail in each way a server can: refused,
// closed at once, closed part-way through the handshake, refused with a
// reason, never answered. Each way many times over, several programs at
// once, so that a race between the server's close and the client's write
// shows.
#include "DisplayCheck.h"

#include <QProcess>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#if TARNEL_DISPLAY_CHECK
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#endif

namespace {

struct LineCase {
    const char* name;
    DisplayEnvironment env;
    const char* line; // after "tarnel-panel: no display to show the window on: "
};

const LineCase LineCases[] = {
    {"x11", {nullptr, ":7", nullptr}, "cannot open the X11 display :7 (DISPLAY): what was said"},
    {"wayland_without_x11",
     {nullptr, nullptr, "wayland-9"},
     "cannot open the Wayland display wayland-9 (WAYLAND_DISPLAY), and DISPLAY (X11) is not set: "
     "what was said"},
    {"both",
     {nullptr, ":7", "wayland-9"},
     "cannot open the Wayland display wayland-9 (WAYLAND_DISPLAY) or the X11 display :7 "
     "(DISPLAY): what was said"},
    {"platform_alone",
     {"xcb", nullptr, ""},
     "neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set with the toolkit's platform xcb "
     "(QT_QPA_PLATFORM): what was said"},
    {"platform_and_x11",
     {"wayland", ":7", nullptr},
     "cannot open the X11 display :7 (DISPLAY) with the toolkit's platform wayland "
     "(QT_QPA_PLATFORM): what was said"},
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayFailureLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(DisplayFailureLines, NameWhatTheEnvironmentNamedThenWhatWasSaid) {
    const LineCase& c = GetParam();
    EXPECT_EQ(DisplayFailureLine("/usr/bin/tarnel-panel", c.env, "what was said"),
              std::string("tarnel-panel: no display to show the window on: ") + c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayFailureLines, ::testing::ValuesIn(LineCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

#if TARNEL_DISPLAY_CHECK
// While the display opens, what the toolkit and the libraries say is held
// back, so that a failure says one line; once it opened, all of it is said.
TEST(OpeningDisplay, WhatWasSaidMeanwhileIsSaidOnceItOpened) {
    testing::internal::CaptureStderr();
    {
        OpeningDisplay opening("tarnel-panel");
        qWarning("a warning while the display opens");
        std::fputs("a library's own words\n", stderr);
        std::fflush(stderr);
        opening.done();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("a warning while the display opens"), std::string::npos) << said;
    EXPECT_NE(said.find("a library's own words"), std::string::npos) << said;
}

enum class Server {
    Refuses,         // bound, not listening: the connection is refused
    ClosesAtOnce,    // takes the connection and closes it
    ClosesInRequest, // closes after part of the client's first request
    ClosesInReply,   // answers with part of a reply's header, then closes
    RefusesSaying,   // answers that the connection is refused, and why
    NeverAnswers,    // takes the connection and says nothing
};

const char* const RefusalReason = "No protocol specified";

// A stand-in X server for display :number, listening where libxcb looks
// first on Linux (the abstract socket), on a number no real server uses.
class FakeXServer {
public:
    explicit FakeXServer(Server how) {
        for (number_ = 6000 + getpid() % 1000; number_ < 9000; ++number_) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number_);
            if (access(path.c_str(), F_OK) == 0) {
                continue; // a real server's, which libxcb would try next
            }
            listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, path.data(), path.size());
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
                break;
            }
            close(listener_);
            listener_ = -1;
        }
        if (listener_ < 0 || how == Server::Refuses) {
            return;
        }
        listen(listener_, 64);
        if (how == Server::NeverAnswers) {
            return; // the connections wait in the backlog, never accepted
        }
        server_ = fork();
        if (server_ == 0) {
            alarm(120);
            Serve(how);
        }
    }
    ~FakeXServer() {
        if (server_ > 0) {
            kill(server_, SIGKILL);
            waitpid(server_, nullptr, 0);
        }
        if (listener_ >= 0) {
            close(listener_);
        }
    }
    FakeXServer(const FakeXServer&) = delete;
    FakeXServer& operator=(const FakeXServer&) = delete;
    bool listening() const { return listener_ >= 0 && server_ != -1; }
    std::string display() const { return ":" + std::to_string(number_); }

private:
    [[noreturn]] void Serve(Server how) const {
        for (;;) {
            const int c = accept(listener_, nullptr, nullptr);
            if (c < 0) {
                continue;
            }
            char request[64];
            if (how == Server::ClosesInRequest) {
                (void)!read(c, request, 6);
            } else if (how == Server::ClosesInReply) {
                (void)!read(c, request, sizeof request);
                const unsigned char part[] = {1, 0, 11, 0}; // success, protocol 11
                (void)!write(c, part, sizeof part);
            } else if (how == Server::RefusesSaying) {
                (void)!read(c, request, sizeof request);
                const std::size_t n = std::strlen(RefusalReason);
                const std::size_t padded = (n + 3) / 4 * 4;
                std::vector<unsigned char> reply(8 + padded, 0);
                reply[1] = static_cast<unsigned char>(n); // status 0: failed
                reply[2] = 11;                            // protocol 11.0
                reply[6] = static_cast<unsigned char>(padded / 4);
                std::memcpy(reply.data() + 8, RefusalReason, n);
                (void)!write(c, reply.data(), reply.size());
            }
            close(c);
        }
    }

    int number_ = 0;
    int listener_ = -1;
    pid_t server_ = 0;
};

struct ProgramRun {
    std::string program; // its file name
    bool normalExit;
    int code;
    std::string out;
    std::string err;
};

// `count` starts against DISPLAY=`display`, taking `programs` in turn,
// `together` at once, each group given `seconds` to end.
std::vector<ProgramRun> StartAgainst(const std::vector<std::string>& programs,
                                     const std::string& display, std::size_t count,
                                     std::size_t together, int seconds) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    std::vector<ProgramRun> runs;
    while (runs.size() < count) {
        std::vector<std::pair<std::string, std::unique_ptr<QProcess>>> children;
        for (std::size_t i = runs.size(); i < count && children.size() < together; ++i) {
            const std::string& program = programs[i % programs.size()];
            children.emplace_back(program.substr(program.rfind('/') + 1),
                                  std::make_unique<QProcess>());
            children.back().second->setProcessEnvironment(env);
            children.back().second->start(QString::fromStdString(program), {});
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (const auto& [name, child] : children) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            const bool finished =
                child->waitForFinished(std::max(1, static_cast<int>(left.count())));
            if (!finished) {
                child->kill();
                child->waitForFinished();
            }
            runs.push_back({name, finished && child->exitStatus() == QProcess::NormalExit,
                            finished ? child->exitCode() : -1,
                            child->readAllStandardOutput().toStdString(),
                            child->readAllStandardError().toStdString()});
        }
    }
    return runs;
}

struct ServerCase {
    const char* name;
    Server how;
    std::string said; // after the display's name; "%s" stands for it
};

void PrintTo(const ServerCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayThatFails : public ::testing::TestWithParam<ServerCase> {};

// One line, exit 1, every time: no signal, no abort, no toolkit advice.
TEST_P(DisplayThatFails, EveryStartSaysOneLineAndExitsWithOne) {
    const ServerCase& c = GetParam();
    const FakeXServer server(c.how);
    ASSERT_TRUE(server.listening() || c.how == Server::Refuses);
    std::string said = c.said;
    if (const std::size_t at = said.find("%s"); at != std::string::npos) {
        said.replace(at, 2, server.display());
    }
    const std::string line = "tarnel-panel: no display to show the window on: cannot open the "
                             "X11 display " +
                             server.display() + " (DISPLAY): " + said + "\n";
    for (const ProgramRun& run :
         StartAgainst({TARNEL_PANEL_PROGRAM}, server.display(), 96, 8, 50)) {
        EXPECT_TRUE(run.normalExit) << run.err;
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servers, DisplayThatFails,
    ::testing::Values(
        ServerCase{"refused", Server::Refuses, "could not connect to display %s"},
        ServerCase{"closed_at_once", Server::ClosesAtOnce, "could not connect to display %s"},
        ServerCase{"closed_in_the_request", Server::ClosesInRequest,
                   "could not connect to display %s"},
        ServerCase{"closed_in_the_reply", Server::ClosesInReply, "could not connect to display %s"},
        ServerCase{"refused_with_a_reason", Server::RefusesSaying,
                   std::string("could not connect to display %s; ") + RefusalReason}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Bounded: both programs give up on a server that never answers, after
// their stated wait and well before the test's own limit.
TEST(DisplayThatNeverAnswers, BothProgramsGiveUpWithTheirLine) {
    const FakeXServer server(Server::NeverAnswers);
    ASSERT_TRUE(server.listening());
    const auto start = std::chrono::steady_clock::now();
    const std::vector<ProgramRun> runs =
        StartAgainst({TARNEL_PANEL_PROGRAM, TARNEL_PANEL_DEMO_PROGRAM}, server.display(), 6, 6, 50);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(DisplayAnswerSeconds));
    for (const ProgramRun& run : runs) {
        EXPECT_TRUE(run.normalExit) << run.err;
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_EQ(run.err, run.program +
                               ": no display to show the window on: cannot open the X11 display " +
                               server.display() + " (DISPLAY): no answer within " +
                               std::to_string(DisplayAnswerSeconds) + " s\n");
    }
}
#endif

} // namespace
