// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform.h"

#include <chrono>
#include <cstdio>
#include <thread>

// Serves a console: the wait blocks the calling thread, while beep and messages go to stderr and
// return without an answer.
void ConsolePlatform::Sleep(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void ConsolePlatform::MessageBeep() {
    std::fputs("\a", stderr);
}

void ConsolePlatform::ShowMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}
