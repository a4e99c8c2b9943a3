// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the calls of QApplication::beep, the toolkit's way to ring the
// display's bell, in this test binary. The offscreen platform has no bell
// to listen to, so the binary stands in front of the toolkit's function:
// every call is counted and then passed on to Qt's own.
#pragma once

int BellRings();
