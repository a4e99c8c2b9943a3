// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark: time from process start to the first window shown, and
// peak resident memory, of the panel against two floors, all measured in this
// run, interleaved, and reported as ratios: a minimal Qt Widgets window, and
// the panel's own form from Main.ui with nothing of ours behind it (what Qt
// alone costs for these widgets), so that our own overhead shows apart.
//
//   tarnel-bench-startup [runs]      (default 21 runs of each)
//
// Besides the readable report it prints one FIGURE line per figure (see
// BenchFigure.h), which scripts/bench gathers into its summary.
#include "BenchFigure.h"
#include "Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Sample {
    double startupMs = 0;
    long peakRssKiB = 0;
};

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

bool RunOnce(const std::string& program, Sample& out) {
    int output = -1;
    const long long started = NowNs();
    const pid_t pid = SpawnReadingStdout(program, output);
    if (pid == 0) {
        return false;
    }
    std::string text;
    char buf[256];
    ssize_t n = 0;
    while ((n = read(output, buf, sizeof buf)) > 0) {
        text.append(buf, static_cast<size_t>(n));
    }
    close(output);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return false;
    }
    const long long shown = std::atoll(text.c_str());
    if (shown <= started) {
        return false;
    }
    out.startupMs = static_cast<double>(shown - started) / 1e6;
    out.peakRssKiB = usage.ru_maxrss;
    return true;
}

template <typename T> T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string panel = (dir / "bench_panel_window").string();
    const std::string minimal = (dir / "bench_minimal_window").string();
    const std::string bare = (dir / "bench_bare_form_window").string();

    std::vector<double> panelMs, minimalMs, bareMs;
    std::vector<long> panelRss, minimalRss, bareRss;
    // One warm-up of each so that all start from a warm file cache.
    Sample s;
    if (!RunOnce(panel, s) || !RunOnce(minimal, s) || !RunOnce(bare, s)) {
        std::fprintf(stderr,
                     "could not run %s, %s or %s (is a display or QT_QPA_PLATFORM set? run the "
                     "program alone to see its messages)\n",
                     panel.c_str(), minimal.c_str(), bare.c_str());
        return 1;
    }
    struct Program {
        const std::string& path;
        std::vector<double>& ms;
        std::vector<long>& rss;
    };
    const Program order[] = {
        {minimal, minimalMs, minimalRss}, {bare, bareMs, bareRss}, {panel, panelMs, panelRss}};
    for (int i = 0; i < runs; ++i) {
        // Each round starts with another of the three, so that none always
        // follows the same one.
        for (int k = 0; k < 3; ++k) {
            const Program& p = order[(i + k) % 3];
            if (!RunOnce(p.path, s)) {
                return 1;
            }
            p.ms.push_back(s.startupMs);
            p.rss.push_back(s.peakRssKiB);
        }
    }
    const double pm = Median(panelMs), mm = Median(minimalMs), bm = Median(bareMs);
    const long pr = Median(panelRss), mr = Median(minimalRss), br = Median(bareRss);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string where = platform != nullptr && *platform != '\0' ? platform : "default";
    std::printf("platform %s, %d runs of each, medians\n", where.c_str(), runs);
    std::printf("start to window shown: panel %.1f ms, bare form %.1f ms, minimal %.1f ms "
                "(fastest %.1f / %.1f / %.1f)\n",
                pm, bm, mm, *std::min_element(panelMs.begin(), panelMs.end()),
                *std::min_element(bareMs.begin(), bareMs.end()),
                *std::min_element(minimalMs.begin(), minimalMs.end()));
    std::printf("peak RSS:              panel %ld KiB, bare form %ld KiB, minimal %ld KiB\n", pr,
                br, mr);
    // Under a real X server the connection and the mapping of the window,
    // the same for every program, take a larger part than offscreen.
    const bool offscreen = where == "offscreen";
    PrintFigure("start-up time, " + where, Format("%.1f ms", pm),
                Format("%.1f ms (minimal window)", mm), pm / mm, offscreen ? 1.2 : 1.15);
    PrintFigure("start-up time over the bare form, " + where, Format("%.1f ms", pm),
                Format("%.1f ms (bare form)", bm), pm / bm, 1.05);
    PrintFigure("bare form over the minimal window, " + where, Format("%.1f ms", bm),
                Format("%.1f ms (minimal window)", mm), bm / mm, 0);
    PrintFigure("start-up peak RSS, " + where, Format("%.1f MiB", static_cast<double>(pr) / 1024.0),
                Format("%.1f MiB", static_cast<double>(mr) / 1024.0),
                static_cast<double>(pr) / static_cast<double>(mr), 1.3);
    return 0;
}
