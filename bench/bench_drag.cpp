// SPDX-License-Identifier: GPL-3.0-or-later
// Drag benchmark: the CPU that dragging a stick costs, in the panel's process
// and in the X server, against a floor window doing the least Qt needs for
// the same sight (bench_drag_floor), measured in the same run, interleaved.
//
//   DISPLAY=:N tarnel-bench-drag [seconds per drag] [rounds]   (default 6, 3)
//
// The pointer is driven through the X server's XTest extension, as a user's
// mouse would be: a press on the field's centre, then one move every 10 ms
// round a circle of 25 pixels, one turn a second, then the release. CPU is
// utime + stime from /proc/PID/stat over the drag; the X server's pid comes
// from its lock file. Needs libX11 and libXtst at run time only (dlopen);
// without them, or without a display, it says so and measures nothing.
#include "BenchFigure.h"
#include "Spawn.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct XTest {
    using Display = void;
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*motion)(Display*, int, int, int, unsigned long) = nullptr;
    int (*button)(Display*, unsigned, int, unsigned long) = nullptr;
    Display* display = nullptr;

    bool load() {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (x11 == nullptr || xtst == nullptr) {
            return false;
        }
        openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(x11, "XCloseDisplay"));
        flush = reinterpret_cast<decltype(flush)>(dlsym(x11, "XFlush"));
        motion = reinterpret_cast<decltype(motion)>(dlsym(xtst, "XTestFakeMotionEvent"));
        button = reinterpret_cast<decltype(button)>(dlsym(xtst, "XTestFakeButtonEvent"));
        if (!openDisplay || !closeDisplay || !flush || !motion || !button) {
            return false;
        }
        display = openDisplay(nullptr);
        return display != nullptr;
    }
    void moveTo(int x, int y) {
        motion(display, -1, x, y, 0);
        flush(display);
    }
    void press(bool down) {
        button(display, 1, down ? 1 : 0, 0);
        flush(display);
    }
};

// utime + stime in clock ticks, or -1.
long long CpuTicks(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    long long utime = -1;
    long long stime = -1;
    // After the name: field 3 (state) first; utime is field 14, stime 15.
    for (int n = 3; n <= 15 && rest >> field; ++n) {
        if (n == 14) {
            utime = std::atoll(field.c_str());
        } else if (n == 15) {
            stime = std::atoll(field.c_str());
        }
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

// The X server of $DISPLAY, from /tmp/.X<n>-lock, or -1.
pid_t XServerPid() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] != ':') {
        return -1;
    }
    const int n = std::atoi(display + 1);
    std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
    long pid = -1;
    lock >> pid;
    return pid > 0 ? static_cast<pid_t>(pid) : -1;
}

double Seconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Share {
    double program = 0; // % of one core
    double server = -1;
};

// Starts `program`, drags on the point it prints, and returns the CPU shares.
bool DragOnce(XTest& x, const std::string& program, double seconds, pid_t server, Share& out) {
    int output = -1;
    const pid_t pid = SpawnReadingStdout(program, output);
    if (pid == 0) {
        return false;
    }
    std::string line;
    char c = 0;
    while (read(output, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(output);
    int cx = 0;
    int cy = 0;
    const bool shown = std::sscanf(line.c_str(), "%d %d", &cx, &cy) == 2;
    bool ok = shown;
    if (shown) {
        usleep(1500 * 1000); // the first ticks and paints settle
        x.moveTo(cx, cy);
        x.press(true);
        usleep(100 * 1000);
        const long long p0 = CpuTicks(pid);
        const long long s0 = server > 0 ? CpuTicks(server) : -1;
        const double t0 = Seconds();
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        const int moves = static_cast<int>(seconds * 100);
        for (int i = 1; i <= moves; ++i) {
            next.tv_nsec += 10 * 1000 * 1000;
            if (next.tv_nsec >= 1000000000L) {
                next.tv_nsec -= 1000000000L;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            const double a = 2.0 * M_PI * i / 100.0;
            x.moveTo(cx + static_cast<int>(std::lround(25 * std::cos(a))),
                     cy + static_cast<int>(std::lround(25 * std::sin(a))));
        }
        const long long p1 = CpuTicks(pid);
        const long long s1 = server > 0 ? CpuTicks(server) : -1;
        const double wall = Seconds() - t0;
        x.press(false);
        const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
        ok = p0 >= 0 && p1 >= 0;
        out.program = static_cast<double>(p1 - p0) / tick / wall * 100.0;
        out.server = s0 >= 0 && s1 >= 0 ? static_cast<double>(s1 - s0) / tick / wall * 100.0 : -1;
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return ok;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 6.0;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    XTest x;
    if (!x.load()) {
        std::printf("no X display with XTest (DISPLAY, libX11.so.6, libXtst.so.6): no drag "
                    "figures\n");
        return 0;
    }
    const pid_t server = XServerPid();
    const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string panel = (dir / "bench_drag_panel").string();
    const std::string floor = (dir / "bench_drag_floor").string();

    std::vector<double> panelCpu, floorCpu, panelServer, floorServer;
    for (int r = 0; r < rounds; ++r) {
        // Alternate which goes first, so that neither always meets a warmer
        // or a busier machine.
        for (int k = 0; k < 2; ++k) {
            const bool isPanel = (r + k) % 2 == 0;
            Share s;
            if (!DragOnce(x, isPanel ? panel : floor, seconds, server, s)) {
                std::fprintf(stderr, "could not drag in %s\n", (isPanel ? panel : floor).c_str());
                return 1;
            }
            (isPanel ? panelCpu : floorCpu).push_back(s.program);
            (isPanel ? panelServer : floorServer).push_back(s.server);
        }
    }
    x.closeDisplay(x.display);
    const double pc = Median(panelCpu), fc = Median(floorCpu);
    const double ps = Median(panelServer), fs = Median(floorServer);
    std::printf("drag at 100 moves/s for %.0f s, %d interleaved runs of each, medians\n", seconds,
                rounds);
    std::printf("panel process %.2f %% of a core, floor window %.2f %%\n", pc, fc);
    if (server > 0) {
        std::printf("X server      %.2f %% with the panel, %.2f %% with the floor\n", ps, fs);
    }
    // The aim: at most a tenth over the floor, half of what the panel cost
    // over it before its repaints were cut down (1.2-1.26). The floor does
    // as much in the X server as the panel, so the same holds there.
    // At a scale the panel's pictures have that scale squared as many pixels
    // to show, the floor's plain field no more to draw: half over it there.
    const double aim = BenchScale() > 1.0 ? 1.5 : 1.1;
    PrintFigure("drag: panel CPU", Format("%.2f %% of a core", pc),
                Format("%.2f %% (floor window)", fc), pc / std::max(fc, 0.01), aim);
    if (server > 0) {
        PrintFigure("drag: X server CPU", Format("%.2f %% of a core", ps),
                    Format("%.2f %% (floor window)", fs), ps / std::max(fs, 0.01), 1.1);
    }
    return 0;
}
