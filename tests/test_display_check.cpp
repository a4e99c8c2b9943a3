// SPDX-License-Identifier: GPL-3.0-or-later
// The display check, built where the desktop can lack a display: both
// programs started with no display named, with one that cannot be opened,
// and against X servers that fail in each way a server can: refused, closed
// at once, closed part-way through the handshake, refused with a reason,
// never answered. Each way many times over, several programs at once, so
// that a race between the server's close and the client's write shows.
#include "DisplayCheck.h"
#include "support/FakeDisplay.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// While the display opens, what the toolkit and the libraries say is held
// back, so that a failure says one line; once it opened, all of it is said.
TEST(DisplayOpening, WhatWasSaidMeanwhileIsSaidOnceItOpened) {
    testing::internal::CaptureStderr();
    WatchDisplayOpening("tarnel-panel");
    qWarning("a warning while the display opens");
    std::fputs("a library's own words\n", stderr);
    std::fflush(stderr);
    DisplayOpened();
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
        const DisplaySocket bound = BindDisplaySocket();
        number_ = bound.number;
        listener_ = bound.fd;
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

// The display variables a start is given; none of the others is set.
using Variables = std::vector<std::pair<const char*, std::string>>;

// `count` starts with `set`, taking `programs` in turn, `together` at once,
// each group given `seconds` to end.
std::vector<ProgramRun> StartWith(const std::vector<std::string>& programs, const Variables& set,
                                  std::size_t count, std::size_t together, int seconds) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
        env.remove(QString::fromLatin1(name));
    }
    for (const auto& [name, value] : set) {
        env.insert(QString::fromLatin1(name), QString::fromStdString(value));
    }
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

const std::vector<std::string> BothPrograms = {TARNEL_PANEL_PROGRAM, TARNEL_PANEL_DEMO_PROGRAM};

// What starts every line, after the program's name.
const std::string Start = ": no display to show the window on: ";

// "%s" in `text` stands for `value`.
std::string With(std::string text, const std::string& value) {
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

struct NamedCase {
    const char* name;
    Variables set;    // "%s" stands for a Wayland socket that is gone
    std::string line; // after Start
    // Then, where the toolkit's Wayland plugin speaks, its own words, which
    // vary with its version: ": " and anything on the same line.
    bool thenItsWords;
};

void PrintTo(const NamedCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayNamed : public ::testing::TestWithParam<NamedCase> {};

// Started with no display at all or with one named that cannot be opened,
// as a stale terminal or an ssh session leaves one: one line on stderr that
// names the display tried, what failed, and the platform named, exit 1,
// nothing on stdout and none of the toolkit's abort text. An empty variable
// names nothing; a platform alone is enough to try.
TEST_P(DisplayNamed, BothProgramsSayWhatFailedInOneLine) {
    const NamedCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string gone = dir.filePath(QStringLiteral("wayland-gone")).toStdString();
    Variables set = c.set;
    for (auto& variable : set) {
        variable.second = With(variable.second, gone);
    }
    for (const ProgramRun& run : StartWith(BothPrograms, set, 2, 2, 30)) {
        SCOPED_TRACE(run.program);
        EXPECT_TRUE(run.normalExit) << run.err;
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_EQ(run.out, "");
        const std::string line = run.program + Start + With(c.line, gone);
        if (!c.thenItsWords) {
            EXPECT_EQ(run.err, line + "\n");
            continue;
        }
        EXPECT_EQ(run.err.substr(0, line.size() + 2), line + ": ") << run.err;
        EXPECT_GT(run.err.size(), line.size() + 3) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.err.find("Reinstalling"), std::string::npos) << run.err;
    }
}

const char* const NothingSet = "neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set";

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayNamed,
    ::testing::Values(
        NamedCase{"nothing", {}, NothingSet, false},
        NamedCase{"empty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, NothingSet, false},
        NamedCase{"platform_alone",
                  {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ""}},
                  std::string(NothingSet) +
                      " with the toolkit's platform xcb (QT_QPA_PLATFORM): could not connect to "
                      "display",
                  false},
        NamedCase{"x11",
                  {{"DISPLAY", ":7999"}},
                  "cannot open the X11 display :7999 (DISPLAY): could not connect to display :7999",
                  false},
        NamedCase{"x11_and_platform",
                  {{"DISPLAY", ":7999"}, {"QT_QPA_PLATFORM", "xcb"}},
                  "cannot open the X11 display :7999 (DISPLAY) with the toolkit's platform xcb "
                  "(QT_QPA_PLATFORM): could not connect to display :7999",
                  false},
        NamedCase{"wayland",
                  {{"WAYLAND_DISPLAY", "%s"}},
                  "cannot open the Wayland display %s (WAYLAND_DISPLAY)",
                  true},
        NamedCase{"wayland_and_platform",
                  {{"WAYLAND_DISPLAY", "%s"}, {"QT_QPA_PLATFORM", "wayland"}},
                  "cannot open the Wayland display %s (WAYLAND_DISPLAY) with the toolkit's "
                  "platform wayland (QT_QPA_PLATFORM)",
                  true},
        NamedCase{"wayland_and_x11",
                  {{"WAYLAND_DISPLAY", "%s"}, {"DISPLAY", ":7999"}},
                  "cannot open the Wayland display %s (WAYLAND_DISPLAY) or the X11 display "
                  ":7999 (DISPLAY)",
                  true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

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
    const std::string said = "cannot open the X11 display " + server.display() +
                             " (DISPLAY): " + With(c.said, server.display()) + "\n";
    for (const ProgramRun& run :
         StartWith(BothPrograms, {{"DISPLAY", server.display()}}, 96, 8, 50)) {
        EXPECT_TRUE(run.normalExit) << run.err;
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, run.program + Start + said);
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
        StartWith(BothPrograms, {{"DISPLAY", server.display()}}, 6, 6, 50);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(DisplayAnswerSeconds));
    for (const ProgramRun& run : runs) {
        EXPECT_TRUE(run.normalExit) << run.err;
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_EQ(run.err, run.program + Start + "cannot open the X11 display " + server.display() +
                               " (DISPLAY): no answer within " +
                               std::to_string(DisplayAnswerSeconds) + " s\n");
    }
}

} // namespace
