// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the window can be shown at all. Where the desktop can lack a
// display (X11 and Wayland: DisplayCheckUnix.cpp, chosen by the build), a
// start with none named, or with one the toolkit cannot open or that does
// not answer within DisplayAnswerSeconds, ends with one line on stderr that
// names the display and what failed, and exit status 1, never the toolkit's
// page of plugin advice. On Windows and macOS there always is a display.
#pragma once

// Around the making of the application object. What the toolkit and its
// libraries say meanwhile is held back, and said once the display opened.
void WatchDisplayOpening(const char* program);
void DisplayOpened();

// Long enough for a display over a slow network link, where opening takes
// a few dozen round trips.
constexpr unsigned DisplayAnswerSeconds = 20;
