// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BellProbe.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

int rings = 0;
unsigned lastType = 0;

BOOL WINAPI CountedBeep(UINT type) {
    ++rings;
    lastType = type;
    using Beep = BOOL(WINAPI*)(UINT);
    // Through void (*)(), the one function type any other converts to
    // without a warning.
    static const auto systemBeep = reinterpret_cast<Beep>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "MessageBeep")));
    return systemBeep != nullptr ? systemBeep(type) : FALSE;
}

} // namespace

int BellRings() {
    return rings;
}

std::optional<unsigned> LastBeepType() {
    return lastType;
}

// Every call of MessageBeep in this binary goes through the import slot
// __imp_MessageBeep. Defined here, it takes the place of the one user32's
// import library would bring, and points at the counter.
extern "C" {
BOOL(WINAPI* tarnelMessageBeepSlot)(UINT) __asm__("__imp_MessageBeep") = CountedBeep;
}
