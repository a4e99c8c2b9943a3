// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the window can be shown at all. Where the desktop can lack a
// display (X11 and Wayland), a start with none named, or one the toolkit
// cannot open, ends with one line on stderr that names the display and what
// failed, and exit status 1, never the toolkit's page of plugin advice. The
// build picks the file that does this for the platform; on Windows and macOS
// there always is a display, and nothing is checked.
#pragma once

#include <string>

// The environment the toolkit picks its platform from; nullptr: unset.
struct DisplayEnvironment {
    const char* platform = nullptr; // QT_QPA_PLATFORM
    const char* x11 = nullptr;      // DISPLAY
    const char* wayland = nullptr;  // WAYLAND_DISPLAY
};

// False, with its line on stderr, when no display and no platform is named
// at all; `program` names the program in the line.
bool RequireDisplay(const char* program);

// While one lives, from before the application object is made until done():
// a toolkit that cannot open the display, or a display that does not answer
// within DisplayAnswerSeconds, ends the program with its line and status 1.
// What the toolkit says meanwhile is held, and said once the display opened.
class OpeningDisplay {
public:
    explicit OpeningDisplay(const char* program);
    ~OpeningDisplay();
    OpeningDisplay(const OpeningDisplay&) = delete;
    OpeningDisplay& operator=(const OpeningDisplay&) = delete;
    void done();
};

// Long enough for a display over a slow network link, where opening takes
// a few dozen round trips.
constexpr unsigned DisplayAnswerSeconds = 20;

// The line for a start where nothing names a display or a platform, or ""
// when something does.
std::string MissingDisplayMessage(const char* program, const char* platform, const char* x11,
                                  const char* wayland);

// The line for a display the toolkit could not open: what the environment
// named, then `said`, what the toolkit and the display said about it.
std::string DisplayFailureLine(const char* program, const DisplayEnvironment& env,
                               const std::string& said);
