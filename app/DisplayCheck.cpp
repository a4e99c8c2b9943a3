// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayCheck.h"

namespace {

// Builds the one-line texts that say why no window can be shown, from values the caller passes in;
// nothing here reads the environment or prints. MissingDisplayMessage covers a start with nothing
// named, DisplayFailureLine an attempt that failed, and both begin with Prefix. A null and an
// empty value count alike as not set.
bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

std::string Prefix(const char* program) {
    std::string name = IsSet(program) ? program : "tarnel-panel";
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    return name + ": no display to show the window on: ";
}

} // namespace

std::string MissingDisplayMessage(const char* program, const char* platform, const char* x11,
                                  const char* wayland) {
    // One value is enough, even the platform alone; the empty result then means there is nothing
    // to report.
    if (IsSet(platform) || IsSet(x11) || IsSet(wayland)) {
        return {};
    }
    return Prefix(program) + "neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set";
}

std::string DisplayFailureLine(const char* program, const DisplayEnvironment& env,
                               const std::string& said) {
    std::string named;
    const std::string x11 =
        IsSet(env.x11) ? "the X11 display " + std::string(env.x11) + " (DISPLAY)" : std::string();
    // With wayland-0 and :0 both set, the line names both: "cannot open the Wayland display
    // wayland-0 (WAYLAND_DISPLAY) or the X11 display :0 (DISPLAY)".
    if (IsSet(env.wayland)) {
        named = "cannot open the Wayland display " + std::string(env.wayland) +
                " (WAYLAND_DISPLAY)" +
                (x11.empty() ? ", and DISPLAY (X11) is not set" : " or " + x11);
    } else if (!x11.empty()) {
        named = "cannot open " + x11;
    } else {
        named = "neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set";
    }
    if (IsSet(env.platform)) {
        named += " with the toolkit's platform " + std::string(env.platform) + " (QT_QPA_PLATFORM)";
    }
    return Prefix(program) + named + (said.empty() ? "" : ": " + said);
}
