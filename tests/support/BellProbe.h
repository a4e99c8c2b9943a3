// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the beeps of this test binary: on Linux the calls of
// QApplication::beep, the toolkit's way to ring the display's bell; on
// Windows those of user32's MessageBeep, whose sound it records too. The
// offscreen platform has no bell to listen to, so the binary stands in front
// of the function (BellProbe.cpp, BellProbeWindows.cpp): every call is
// counted and then passed on to the real one.
#pragma once

#include <optional>

int BellRings();
// The type of the last beep where the system's beep has one (Windows'
// MessageBeep: 0xFFFFFFFF is the simple beep); none elsewhere.
std::optional<unsigned> LastBeepType();
