// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a benchmarked program as a child process of its own.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>

extern char** environ;

// Starts `program` without arguments, its standard output on a pipe whose
// reading end is put in readFd, its standard error on /dev/null: Qt's
// warnings (no runtime dir, platform plugin notes) would bury the report,
// and a failed run still tells by its exit status. Returns the child's pid,
// or 0 when it could not be started (readFd is then closed).
inline pid_t SpawnReadingStdout(const std::string& program, int& readFd) {
    int fds[2];
    if (pipe(fds) != 0) {
        return 0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return 0;
    }
    readFd = fds[0];
    return pid;
}
