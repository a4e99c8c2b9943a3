// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

std::string ProgramName(const char* program) {
    std::string name = IsSet(program) ? program : "tarnel-panel";
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    return name;
}

enum class Platform { X11, Wayland };

// The platforms a QT_QPA_PLATFORM list names ("wayland;xcb", "xcb:option"),
// or nothing when it names one that needs no display of ours to probe.
std::vector<Platform> NamedPlatforms(const std::string& list) {
    std::vector<Platform> named;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        const std::string base = entry.substr(0, entry.find(':'));
        if (base == "xcb") {
            named.push_back(Platform::X11);
        } else if (base.rfind("wayland", 0) == 0) {
            named.push_back(Platform::Wayland);
        } else if (!base.empty()) {
            return {};
        }
        start = end + 1;
    }
    return named;
}

std::string TryDisplay(Platform platform, const DisplayEnvironment& env,
                       const DisplayProbes& probes) {
    if (platform == Platform::X11) {
        if (!IsSet(env.x11)) {
            return "DISPLAY (X11) is not set";
        }
        const std::string failure = probes.x11(env.x11);
        return failure.empty() ? failure
                               : "cannot open the X11 display " + std::string(env.x11) +
                                     " (DISPLAY): " + failure;
    }
    // Without WAYLAND_DISPLAY the Wayland client library opens wayland-0.
    const std::string name = IsSet(env.wayland) ? env.wayland : "wayland-0";
    const std::string failure = probes.wayland(name);
    return failure.empty() ? failure
                           : "cannot open the Wayland display " + name +
                                 (IsSet(env.wayland) ? " (WAYLAND_DISPLAY): " : ": ") + failure;
}

} // namespace

std::string MissingDisplayMessage(const char* program, const char* platform, const char* x11,
                                  const char* wayland) {
    if (IsSet(platform) || IsSet(x11) || IsSet(wayland)) {
        return {};
    }
    return ProgramName(program) + ": no display to show the window on: neither DISPLAY (X11) nor "
                                  "WAYLAND_DISPLAY (Wayland) is set";
}

std::string DisplayProblem(const char* program, const DisplayEnvironment& env,
                           const DisplayProbes& probes) {
    std::vector<Platform> tries;
    if (IsSet(env.platform)) {
        tries = NamedPlatforms(env.platform);
        if (tries.empty()) {
            return {};
        }
    } else {
        std::string missing = MissingDisplayMessage(program, nullptr, env.x11, env.wayland);
        if (!missing.empty()) {
            return missing;
        }
        // The toolkit's own order: Wayland first in a Wayland session, X11
        // always, so either display is enough.
        if (IsSet(env.wayland) ||
            (IsSet(env.sessionType) && std::string(env.sessionType) == "wayland")) {
            tries.push_back(Platform::Wayland);
        }
        tries.push_back(Platform::X11);
    }
    std::string failures;
    for (const Platform platform : tries) {
        const std::string failure = TryDisplay(platform, env, probes);
        if (failure.empty()) {
            return {};
        }
        failures += (failures.empty() ? "" : "; ") + failure;
    }
    return ProgramName(program) + ": no display to show the window on: " + failures;
}

bool RequireDisplay(const char* program) {
#if TARNEL_DISPLAY_CHECK
    const DisplayEnvironment env{std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                 std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE")};
    const std::string problem =
        DisplayProblem(program, env, DisplayProbes{OpenX11Display, OpenWaylandDisplay});
    if (problem.empty()) {
        return true;
    }
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
#else
    // Windows and macOS: the desktop is always there to show the window on.
    (void)program;
    return true;
#endif
}
