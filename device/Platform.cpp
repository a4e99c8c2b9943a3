// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

class ConsolePlatform final : public PlatformServices {
public:
    void Sleep(unsigned milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void MessageBeep() override { std::fputs("\a", stderr); }
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
};

PlatformServices* installed = nullptr;

} // namespace

PlatformServices& Platform() {
    if (installed != nullptr) {
        return *installed;
    }
    static ConsolePlatform console;
    return console;
}

void SetPlatform(PlatformServices* services) {
    installed = services;
}
