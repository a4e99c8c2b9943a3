// SPDX-License-Identifier: GPL-3.0-or-later
// Wall time of one successful programming against the device emulator, with
// the real 200 ms wait and hidapi-like blocking reads, as a ratio to that wait.
//   tarnel-bench-programming [runs]
//
// Besides the readable report it prints one FIGURE line (see
// bench/BenchFigure.h), which scripts/bench gathers into its summary.
#include "BenchFigure.h"
#include "DeviceEmulator.h"
#include "Zel_comm.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

class TimingPlatform final : public PlatformServices {
public:
    void Sleep(unsigned milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void MessageBeep() override {}
    void ShowMessage(const std::string& text) override { last = text; }
    std::string last;
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    DeviceEmulator device;
    device.setBlockWhenIdle(true);
    HidLink link(device);
    TimingPlatform platform;
    const DeviceServices services{link, platform, {}};
    if (link.Find(DeviceVendorId, DeviceProductId) == 0) {
        std::fprintf(stderr, "emulator not found\n");
        return 1;
    }

    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        platform.last.clear();
        const auto start = std::chrono::steady_clock::now();
        ProgramDevice(services);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (platform.last != ProgramSuccessText) {
            std::fprintf(stderr, "run %d ended with \"%s\"\n", i, platform.last.c_str());
            return 1;
        }
        ratios.push_back(took.count() / ProgramWaitMs);
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("programming, %d runs, wall time / %u ms: min %.4f  median %.4f  max %.4f\n", runs,
                ProgramWaitMs, ratios.front(), median, ratios.back());
    PrintFigure("one successful programming", Format("%.2f ms", median * ProgramWaitMs),
                Format("%u ms (its wait)", ProgramWaitMs), median, 1.05);
    return 0;
}
