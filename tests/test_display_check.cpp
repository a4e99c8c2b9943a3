// SPDX-License-Identifier: GPL-3.0-or-later
// The display check before the application object exists: which displays it
// tries for which environment and what its one line says, with stand-in
// probes; then the real probes against displays that are not there.
#include "DisplayCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if TARNEL_DISPLAY_CHECK
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#else
#include <QByteArray>
#include <QtGlobal>
#endif

namespace {

// Stand-in probes: a display opens when its name is in `open`; every try is
// written down as "x11 NAME" or "wayland NAME".
struct FakeDisplays {
    std::vector<std::string> open;
    std::vector<std::string> tried;
    DisplayProbes probes() {
        auto probe = [this](const char* kind) {
            return [this, kind](const std::string& name) -> std::string {
                tried.push_back(std::string(kind) + " " + name);
                for (const std::string& o : open) {
                    if (o == name) {
                        return {};
                    }
                }
                return "nothing there";
            };
        };
        return {probe("x11"), probe("wayland")};
    }
};

struct ProblemCase {
    const char* name;
    DisplayEnvironment env;
    std::vector<std::string> open;
    std::vector<std::string> tried;
    const char* line; // after "tarnel-panel: no display to show the window on: "; nullptr: none
};

const ProblemCase ProblemCases[] = {
    {"x11_opens", {nullptr, ":0", nullptr, nullptr}, {":0"}, {"x11 :0"}, nullptr},
    {"x11_unreachable",
     {nullptr, ":7999", nullptr, nullptr},
     {},
     {"x11 :7999"},
     "cannot open the X11 display :7999 (DISPLAY): nothing there"},
    {"wayland_opens",
     {nullptr, nullptr, "wayland-1", nullptr},
     {"wayland-1"},
     {"wayland wayland-1"},
     nullptr},
    {"wayland_gone_x11_unset",
     {nullptr, nullptr, "wayland-9", nullptr},
     {},
     {"wayland wayland-9"},
     "cannot open the Wayland display wayland-9 (WAYLAND_DISPLAY): nothing there; DISPLAY (X11) "
     "is not set"},
    {"wayland_gone_x11_opens",
     {nullptr, ":1", "wayland-9", nullptr},
     {":1"},
     {"wayland wayland-9", "x11 :1"},
     nullptr},
    {"both_gone",
     {nullptr, ":7999", "wayland-9", nullptr},
     {},
     {"wayland wayland-9", "x11 :7999"},
     "cannot open the Wayland display wayland-9 (WAYLAND_DISPLAY): nothing there; cannot open the "
     "X11 display :7999 (DISPLAY): nothing there"},
    // In a Wayland session the client library's default socket is tried first.
    {"wayland_session_default_socket",
     {nullptr, ":1", nullptr, "wayland"},
     {"wayland-0"},
     {"wayland wayland-0"},
     nullptr},
    {"platform_offscreen_is_trusted", {"offscreen", ":7999", nullptr, nullptr}, {}, {}, nullptr},
    {"platform_list_with_offscreen", {"xcb;offscreen", ":7999", nullptr, nullptr}, {}, {}, nullptr},
    {"platform_xcb_only",
     {"xcb", ":7999", "wayland-1", nullptr},
     {"wayland-1"},
     {"x11 :7999"},
     "cannot open the X11 display :7999 (DISPLAY): nothing there"},
    {"platform_wayland_only",
     {"wayland", ":1", nullptr, nullptr},
     {":1"},
     {"wayland wayland-0"},
     "cannot open the Wayland display wayland-0: nothing there"},
    {"platform_wayland_egl_then_xcb",
     {"wayland-egl;xcb:foo", ":1", "w", nullptr},
     {":1"},
     {"wayland w", "x11 :1"},
     nullptr},
    {"platform_xcb_without_display",
     {"xcb", nullptr, nullptr, nullptr},
     {},
     {},
     "DISPLAY (X11) is not set"},
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayProblemTable : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(DisplayProblemTable, TriesWhatTheToolkitWouldAndSaysWhatFailed) {
    const ProblemCase& c = GetParam();
    FakeDisplays displays{c.open, {}};
    const std::string problem = DisplayProblem("/usr/bin/tarnel-panel", c.env, displays.probes());
    EXPECT_EQ(displays.tried, c.tried);
    if (c.line == nullptr) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_EQ(problem,
                  std::string("tarnel-panel: no display to show the window on: ") + c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayProblemTable, ::testing::ValuesIn(ProblemCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(DisplayProblem, NothingNamedIsSaidAsBeforeWithoutProbing) {
    FakeDisplays displays;
    EXPECT_EQ(DisplayProblem("tarnel-panel-demo", DisplayEnvironment{}, displays.probes()),
              MissingDisplayMessage("tarnel-panel-demo", nullptr, nullptr, nullptr));
    EXPECT_TRUE(displays.tried.empty());
}

#if TARNEL_DISPLAY_CHECK
// A display number whose socket does not exist on this machine.
int FreeDisplayNumber() {
    for (int n = 7999; n < 8999; ++n) {
        if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) != 0 &&
            OpenX11Display(":" + std::to_string(n)).rfind("no X server listens", 0) == 0) {
            return n;
        }
    }
    return -1;
}

TEST(DisplayProbes, AnX11DisplayWithoutItsSocket) {
    const int n = FreeDisplayNumber();
    ASSERT_GE(n, 0);
    EXPECT_EQ(OpenX11Display(":" + std::to_string(n)),
              "no X server listens at /tmp/.X11-unix/X" + std::to_string(n));
}

// A server that takes the connection and closes it at once, as one that
// refuses the client does, listening where the X server of that display would.
TEST(DisplayProbes, AnX11ServerThatClosesTheConnection) {
    const int n = FreeDisplayNumber();
    ASSERT_GE(n, 0);
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, path.data(), path.size()); // abstract, as on Linux
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    const pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        alarm(20);
        // The check's own socket test, then the client library's connection.
        for (int i = 0; i < 2; ++i) {
            const int c = accept(listener, nullptr, nullptr);
            close(c);
        }
        _exit(0);
    }
    close(listener);
    const std::string failure = OpenX11Display(":" + std::to_string(n));
    int status = 0;
    waitpid(server, &status, 0);
    EXPECT_EQ(failure, "the connection failed, or the X server closed it");
}

TEST(DisplayProbes, AWaylandSocketThatIsGoneOrStale) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string gone = dir.filePath(QStringLiteral("wayland-gone")).toStdString();
    const std::string missing = OpenWaylandDisplay(gone);
    if (missing.find("cannot be loaded") != std::string::npos) {
        GTEST_SKIP() << missing;
    }
    EXPECT_EQ(missing, gone + ": No such file or directory");

    // A socket file whose compositor has ended.
    const std::string stale = dir.filePath(QStringLiteral("wayland-stale")).toStdString();
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(stale.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, stale.data(), stale.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
    EXPECT_EQ(OpenWaylandDisplay(stale),
              stale + ": Connection refused (a socket its compositor left behind)");
}
#else
// Windows and macOS: no X11 or Wayland, so neither the real probes nor the
// programs' refusal to start exist to be tested here (DisplayProbes.* and
// Display.ProgramsWithAnUnreachableDisplaySayWhichInOneLine are compiled out,
// Display.ProgramsStartedWithoutOneSayWhyInOneLine skips). What holds
// instead: whatever the environment names or leaves out, there is a display.
TEST(DisplayProblem, WithoutX11AndWaylandAnyEnvironmentWillDo) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        qunsetenv(name);
    }
    EXPECT_TRUE(RequireDisplay("tarnel-panel"));
    qputenv("DISPLAY", ":7999");
    qputenv("WAYLAND_DISPLAY", "wayland-7999");
    EXPECT_TRUE(RequireDisplay("tarnel-panel-demo"));
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", platform);
}
#endif

} // namespace
