// SPDX-License-Identifier: GPL-3.0-or-later
// The display check's X11 and Wayland probes, for the Unix desktops that have
// those displays; the build leaves this file out on Windows and macOS. The
// client libraries are opened at run time, as the toolkit's platform plugins
// open them: the program links neither, and on a machine without one the
// window cannot be shown that way anyway.
#include "DisplayCheck.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// What a client library writes on stderr while `call` runs, kept off the
// terminal and on one line: libxcb writes an X server's reason for refusing
// a connection there, libwayland its complaints about the environment.
template <class Call> std::string CapturedStderr(Call&& call) {
    std::fflush(stderr);
    int pipeFds[2] = {-1, -1};
    const int saved = dup(STDERR_FILENO);
    if (saved < 0 || pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (saved >= 0) {
            close(saved);
        }
        call();
        return {};
    }
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[1]);
    call();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    char buffer[512];
    for (ssize_t n = 0; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    for (char& c : text) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

class Library {
public:
    explicit Library(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    template <class Function> Function symbol(const char* name) const {
        return handle_ == nullptr ? nullptr : reinterpret_cast<Function>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

bool UnixSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0; // an abstract name starts with a 0 byte
    if (path.size() + offset >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return answered;
}

// The socket of a display on this machine (":0", "unix:1.0"), where its
// server listens, by name or abstract, as on Linux.
std::optional<std::string> LocalX11Socket(const std::string& name) {
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos || (colon != 0 && name.substr(0, colon) != "unix")) {
        return std::nullopt;
    }
    const std::string number = name.substr(colon + 1, name.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return "/tmp/.X11-unix/X" + number;
}

// libxcb's connection errors, as its xcb.h numbers them.
std::string XcbFailure(int code) {
    switch (code) {
    case 1:
        return "the connection failed, or the X server closed it";
    case 2:
        return "the X server lacks an extension the connection needs";
    case 3:
        return "out of memory";
    case 5:
        return "not a display name X11 understands";
    case 6:
        return "the X server has no such screen";
    default:
        return "the connection failed (libxcb error " + std::to_string(code) + ")";
    }
}

bool QtWaylandPluginInstalled() {
    QStringList folders = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                              .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        folders << path + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& folder : folders) {
        if (!QDir(folder).entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string OpenX11Display(const std::string& name) {
    if (const auto local = LocalX11Socket(name);
        local && !UnixSocketAnswers(*local, true) && !UnixSocketAnswers(*local, false)) {
        return "no X server listens at " + *local;
    }
    struct Connection;
    const Library xcb("libxcb.so.1");
    const auto connect = xcb.symbol<Connection* (*)(const char*, int*)>("xcb_connect");
    const auto hasError = xcb.symbol<int (*)(Connection*)>("xcb_connection_has_error");
    const auto disconnect = xcb.symbol<void (*)(Connection*)>("xcb_disconnect");
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr) {
        return "libxcb.so.1, which the toolkit's X11 platform needs, cannot be loaded";
    }
    int error = 0;
    const std::string said = CapturedStderr([&] {
        Connection* c = connect(name.c_str(), nullptr);
        error = hasError(c);
        disconnect(c);
    });
    if (error == 0) {
        return {};
    }
    return said.empty() ? XcbFailure(error) : "the X server refused the connection: " + said;
}

std::string OpenWaylandDisplay(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool absolute = !name.empty() && name.front() == '/';
    if (!absolute && (runtime == nullptr || runtime[0] == '\0')) {
        return "XDG_RUNTIME_DIR, the folder of its socket, is not set";
    }
    const std::string path = absolute ? name : std::string(runtime) + "/" + name;
    struct Display;
    const Library wayland("libwayland-client.so.0");
    const auto connect = wayland.symbol<Display* (*)(const char*)>("wl_display_connect");
    const auto disconnect = wayland.symbol<void (*)(Display*)>("wl_display_disconnect");
    if (connect == nullptr || disconnect == nullptr) {
        return "libwayland-client.so.0, which the toolkit's Wayland platform needs, cannot be "
               "loaded";
    }
    int error = 0;
    bool opened = false;
    CapturedStderr([&] {
        errno = 0;
        Display* display = connect(name.c_str());
        error = errno;
        opened = display != nullptr;
        if (opened) {
            disconnect(display);
        }
    });
    if (!opened) {
        return path + ": " + std::strerror(error) +
               (error == ECONNREFUSED ? " (a socket its compositor left behind)" : "");
    }
    if (!QtWaylandPluginInstalled()) {
        return "it opened, but the toolkit's Wayland platform plugin is not installed (Debian "
               "package qt6-wayland)";
    }
    return {};
}
