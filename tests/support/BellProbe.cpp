// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BellProbe.h"

#include <QApplication>

#include <dlfcn.h>

namespace {
int rings = 0;
} // namespace

int BellRings() {
    return rings;
}

std::optional<unsigned> LastBeepType() {
    return std::nullopt;
}

// Defined here, the function takes the place of the one in the Qt library
// for every caller in this binary.
void QApplication::beep() {
    ++rings;
    using Beep = void (*)();
    static const auto qtBeep = reinterpret_cast<Beep>(dlsym(RTLD_NEXT, "_ZN12QApplication4beepEv"));
    if (qtBeep != nullptr) {
        qtBeep();
    }
}
