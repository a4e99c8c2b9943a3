// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the window can be shown at all, asked before the application object
// exists: Qt aborts with a page of plugin advice when its platform cannot
// open a display, so the entries ask first and end with one line on stderr
// that names the display tried and what failed.
//
// Only X11 and Wayland can lack a display. On Windows and macOS there always
// is one: there RequireDisplay is true without looking (see DisplayCheck.cpp).
#pragma once

#include <functional>
#include <string>

// X11 and Wayland exist on the Unix desktops other than macOS; only there is
// the check compiled in.
#if defined(__unix__) && !defined(__APPLE__)
#define TARNEL_DISPLAY_CHECK 1
#else
#define TARNEL_DISPLAY_CHECK 0
#endif

// The environment the toolkit picks its platform from; nullptr: unset.
struct DisplayEnvironment {
    const char* platform = nullptr;    // QT_QPA_PLATFORM
    const char* x11 = nullptr;         // DISPLAY
    const char* wayland = nullptr;     // WAYLAND_DISPLAY
    const char* sessionType = nullptr; // XDG_SESSION_TYPE
};

// Tries to open the named display as the toolkit's platform would: "" when
// it opened, else what failed, to be read after the display's name.
using DisplayProbe = std::function<std::string(const std::string& name)>;
struct DisplayProbes {
    DisplayProbe x11;
    DisplayProbe wayland;
};

// True when the window can be shown; otherwise prints the line of
// DisplayProblem on stderr and is false. `program` names the program in it.
bool RequireDisplay(const char* program);

// The line RequireDisplay prints, or "" when one of the displays the toolkit
// would try opens (or QT_QPA_PLATFORM names a platform that needs none, such
// as offscreen, which is then trusted). The toolkit tries Wayland when
// WAYLAND_DISPLAY is set or the session is a Wayland one, and X11.
std::string DisplayProblem(const char* program, const DisplayEnvironment& env,
                           const DisplayProbes& probes);

// The first step of DisplayProblem: the line for a start where no display and
// no platform is named at all, or "" when one is.
std::string MissingDisplayMessage(const char* program, const char* platform, const char* x11,
                                  const char* wayland);

#if TARNEL_DISPLAY_CHECK
// The probes RequireDisplay uses: through the same libraries the toolkit's
// xcb and Wayland plugins open their displays with.
std::string OpenX11Display(const std::string& name);
std::string OpenWaylandDisplay(const std::string& name);
#endif
