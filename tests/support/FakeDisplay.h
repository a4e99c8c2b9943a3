// SPDX-License-Identifier: GPL-3.0-or-later
// A socket where an X client of display :number looks first on Linux (the
// abstract socket), on a number no real server of this machine uses, for the
// tests' stand-in X servers.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

struct DisplaySocket {
    int number = 0;
    int fd = -1; // bound, not yet listening; -1 when no number was free
};

inline DisplaySocket BindDisplaySocket() {
    DisplaySocket s;
    for (s.number = 6000 + getpid() % 1000; s.number < 9000; ++s.number) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(s.number);
        if (access(path.c_str(), F_OK) == 0) {
            continue; // a real server's, which libxcb would try next
        }
        s.fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        if (bind(s.fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            return s;
        }
        close(s.fd);
        s.fd = -1;
    }
    return s;
}
