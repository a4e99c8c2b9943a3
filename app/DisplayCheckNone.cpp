// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and macOS: the desktop is always there to show the window on.
#include "DisplayCheck.h"

bool RequireDisplay(const char* /*program*/) {
    return true;
}

OpeningDisplay::OpeningDisplay(const char* /*program*/) {}

OpeningDisplay::~OpeningDisplay() = default;

void OpeningDisplay::done() {}
