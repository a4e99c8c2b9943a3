// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and macOS: the desktop is always there to show the window on.
#include "DisplayCheck.h"

void WatchDisplayOpening(const char* /*program*/) {}

void DisplayOpened() {}
