// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started on a real X server (an Xvfb of the test's own)
// and left to run past the 20 s the display check waits for an answer:
// still running, its window shown, nothing said on stderr. And once more on
// a display that answers late, as one over a slow link does, but within
// those 20 s: it gets its window too. The two run side by side, so the test
// takes as long as one of them.
#include "support/FakeDisplay.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Stated here, not taken from the code it checks: a slow remote display
// must be given 20 s, and a cut to less must fail.
constexpr auto DisplayWait = 20s;
// The late display answers this long after the program connects: later than
// a wait cut to a few seconds would allow, yet inside the 20 s with room to
// spare for a loaded machine to bring the window up before it is looked at.
constexpr auto LateAnswer = 12s;
// When both programs are looked at: past the wait by more than a loaded
// machine takes to start the program, so an alarm of 20 s has rung.
constexpr auto LookedAt = DisplayWait + 2s;

// An Xvfb on a free display number, which it chooses and tells.
class Xvfb {
public:
    explicit Xvfb(const QString& log) : log_(log.toStdString()) {
        int told[2];
        if (pipe(told) != 0) {
            return;
        }
        server_ = fork();
        if (server_ == 0) {
            close(told[0]);
            const std::string fd = std::to_string(told[1]);
            std::freopen(log_.c_str(), "w", stderr);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp",
                   "-screen", "0", "1024x768x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(told[1]);
        // Up to its newline: the server writes the number and the newline
        // apart, and dies if the pipe is closed in between.
        std::string number;
        pollfd p{told[0], POLLIN, 0};
        char c = 0;
        while (server_ > 0 && poll(&p, 1, 20000) == 1 && read(told[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        if (c == '\n' && !number.empty()) {
            number_ = std::atoi(number.c_str());
        }
        close(told[0]);
    }
    ~Xvfb() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    bool running() const { return number_ >= 0; }
    int number() const { return number_; }
    std::string display() const { return ":" + std::to_string(number_); }
    // What the server said, and whether it still runs.
    std::string said() const {
        QFile file(QString::fromStdString(log_));
        const bool alive = server_ > 0 && waitpid(server_, nullptr, WNOHANG) == 0;
        return std::string(alive ? "the X server runs" : "the X server is gone") + "; it said: " +
               (file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string());
    }

private:
    std::string log_;
    pid_t server_ = -1;
    int number_ = -1;
};

// As libxcb does: the abstract socket first, then the file.
int ConnectToDisplay(int number) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const std::size_t at : {1, 0}) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + at, path.data(), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + path.size());
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            return fd;
        }
        close(fd);
    }
    return -1;
}

// Both ways between a and b until either side closes.
[[noreturn]] void Relay(int a, int b) {
    pollfd ends[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    char buffer[65536];
    for (;;) {
        if (poll(ends, 2, -1) < 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if ((ends[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            const ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
            if (n <= 0 || write(ends[1 - i].fd, buffer, static_cast<std::size_t>(n)) != n) {
                _exit(0);
            }
        }
    }
}

// A display that takes each connection at once and says nothing for
// `delay`, then is the real server behind it.
class LateDisplay {
public:
    LateDisplay(const Xvfb& real, std::chrono::seconds delay) {
        const DisplaySocket bound = BindDisplaySocket();
        number_ = bound.number;
        if (bound.fd < 0 || listen(bound.fd, 8) != 0) {
            return;
        }
        relay_ = fork();
        if (relay_ == 0) {
            setpgid(0, 0);
            alarm(120);
            for (;;) {
                const int client = accept(bound.fd, nullptr, nullptr);
                if (client >= 0 && fork() == 0) {
                    std::this_thread::sleep_for(delay);
                    const int server = ConnectToDisplay(real.number());
                    if (server >= 0) {
                        Relay(client, server);
                    }
                    std::fprintf(stderr, "the late display could not reach %s: %s\n",
                                 real.display().c_str(), std::strerror(errno));
                    _exit(1);
                }
                close(client);
            }
        }
        close(bound.fd);
    }
    ~LateDisplay() {
        if (relay_ > 0) {
            kill(-relay_, SIGKILL);
            kill(relay_, SIGKILL);
            waitpid(relay_, nullptr, 0);
        }
    }
    LateDisplay(const LateDisplay&) = delete;
    LateDisplay& operator=(const LateDisplay&) = delete;
    bool listening() const { return relay_ > 0; }
    std::string display() const { return ":" + std::to_string(number_); }

private:
    int number_ = 0;
    pid_t relay_ = -1;
};

// The program on `display`, as a desktop session starts it.
std::unique_ptr<QProcess> StartPanel(const std::string& display, const QString& runtimeDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    auto panel = std::make_unique<QProcess>();
    panel->setProcessEnvironment(env);
    panel->start(QStringLiteral(TARNEL_PANEL_PROGRAM), {});
    return panel;
}

// Whether the X server shows the window of `panel`, mapped (told apart by
// its process, as any program of the machine could reach the server); what
// the server shows when it does not.
testing::AssertionResult ShowsThePanel(const Xvfb& server, const QProcess& panel) {
    const auto ask = [&](const QString& tool, const QStringList& what) {
        QProcess asked;
        asked.start(tool, QStringList{QStringLiteral("-display"),
                                      QString::fromStdString(server.display())} +
                              what);
        asked.waitForFinished(10000);
        return QString::fromLocal8Bit(asked.readAllStandardOutput());
    };
    const QString tree =
        ask(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    const QString pid = QStringLiteral("_NET_WM_PID(CARDINAL) = %1").arg(panel.processId());
    QRegularExpressionMatchIterator windows =
        QRegularExpression(QStringLiteral(R"((0x[0-9a-f]+) "Tarnel Control Panel")"))
            .globalMatch(tree);
    while (windows.hasNext()) {
        const QString id = windows.next().captured(1);
        if (!ask(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_PID")})
                 .contains(pid)) {
            continue;
        }
        const QString state = ask(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        if (state.contains(QLatin1String("Map State: IsViewable"))) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "the panel's window is not shown:\n"
                                           << state.toStdString();
    }
    return testing::AssertionFailure() << "no window of the panel (process " << panel.processId()
                                       << ") on " << server.display() << ":\n"
                                       << tree.toStdString();
}

TEST(RealStart, RunsPastTheDisplayWaitOnADisplayThatAnswersAtOnceOrLate) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        GTEST_SKIP() << "needs Xvfb, xwininfo and xprop (packages xvfb and x11-utils)";
    }
    QTemporaryDir logs;
    ASSERT_TRUE(logs.isValid());
    const Xvfb prompt(logs.filePath(QStringLiteral("prompt.log")));
    const Xvfb behindTheLateOne(logs.filePath(QStringLiteral("late.log")));
    ASSERT_TRUE(prompt.running());
    ASSERT_TRUE(behindTheLateOne.running());
    const LateDisplay late(behindTheLateOne, LateAnswer);
    ASSERT_TRUE(late.listening());
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());

    const auto started = std::chrono::steady_clock::now();
    const std::unique_ptr<QProcess> atOnce = StartPanel(prompt.display(), runtime.path());
    const std::unique_ptr<QProcess> later = StartPanel(late.display(), runtime.path());
    ASSERT_TRUE(atOnce->waitForStarted());
    ASSERT_TRUE(later->waitForStarted());
    // Well before the late display answers, its program waits without a
    // window, while the other has its own.
    std::this_thread::sleep_until(started + LateAnswer - 5s);
    EXPECT_FALSE(ShowsThePanel(behindTheLateOne, *later));
    EXPECT_EQ(later->state(), QProcess::Running);

    std::this_thread::sleep_until(started + LookedAt);
    const struct {
        const char* how;
        QProcess& panel;
        const Xvfb& server;
    } starts[] = {{"on a display that answers at once", *atOnce, prompt},
                  {"on a display that answers late", *later, behindTheLateOne}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.how);
        start.panel.waitForReadyRead(0);
        EXPECT_EQ(start.panel.state(), QProcess::Running)
            << "exit status " << start.panel.exitCode() << ": "
            << start.panel.readAllStandardError().toStdString();
        EXPECT_TRUE(ShowsThePanel(start.server, start.panel)) << start.server.said();
        EXPECT_EQ(start.panel.readAllStandardError().toStdString(), "");
        EXPECT_EQ(start.panel.readAllStandardOutput().toStdString(), "");
        start.panel.kill();
        start.panel.waitForFinished();
    }
}

} // namespace
