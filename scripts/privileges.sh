# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that need root: apt-get, and the package test's
# throwaway root. Sets SUDO ("" as root, else "sudo") and PRIVILEGED (1 when
# root is to be had without asking again, 0 when not, with NO_ROOT saying
# why and what to do instead).
#   need_root WHAT    asks for sudo's password at most once, now, and only
#                     when a terminal is there to answer; keeps the answer
#                     fresh until the calling script ends
#   as_root CMD...    CMD as root (see below)
#   apt_root ARGS...  apt-get as root, told there is nobody to ask
need_root() {
    SUDO=""
    PRIVILEGED=1
    NO_ROOT=""
    [ "$(id -u)" -eq 0 ] && return 0
    SUDO="sudo"
    PRIVILEGED=0
    if ! command -v sudo >/dev/null 2>&1; then
        NO_ROOT="sudo is not installed: run it as root"
        return 0
    fi
    sudo -n true 2>/dev/null && PRIVILEGED=1 && return 0
    # sudo asks on the controlling terminal, which su -c, for one, does not
    # give even when the input is a terminal.
    if [ ! -t 0 ] || ! { : </dev/tty; } 2>/dev/null; then
        NO_ROOT="sudo cannot ask for your password here, with no terminal to ask on (as under"
        NO_ROOT="$NO_ROOT su -c or in a pipe): run it in a terminal of its own (logged in as"
        NO_ROOT="$NO_ROOT $(id -un), or after su - $(id -un) without -c), or as root"
        return 0
    fi
    echo "$1 needs root; sudo asks for your password once, now."
    if ! sudo -v; then
        NO_ROOT="sudo did not give root: run it as root, or as a user who may use sudo"
        return 0
    fi
    PRIVILEGED=1
    # A long run outlives sudo's timestamp: renew it every minute while the
    # calling script lives, never asking again; looking every second, it
    # ends within one of the script, interrupted or not.
    local parent=$$
    (n=0
        while sleep 1 && kill -0 "$parent" 2>/dev/null; do
            n=$((n + 1))
            [ $((n % 60)) -ne 0 ] || sudo -n -v 2>/dev/null || exit 0
        done) >/dev/null 2>&1 &
}

# Debian's sudo runs the command in a terminal of its own (use_pty). Given
# the user's terminal as its input, it would switch that terminal to raw and
# hand a Ctrl-C to the command alone, as a key: this script would never see
# it and go on once the command ended. With another input sudo leaves the
# terminal as it is, so a Ctrl-C reaches this script as well, and sudo passes
# it on to the command. The caller's way of saying it was interrupted goes
# along, since sudo clears the environment.
as_root() {
    $SUDO env TARNEL_INTERRUPT_OUTER="$TARNEL_INTERRUPT_OUTER" "$@" </dev/null
}

# Stopped while it downloads, apt-get ends with 130. Stopped while dpkg
# runs, it lets that run of dpkg finish and starts no other: on a large
# install, packages are left unpacked and not set up, and apt-get warns that
# the operation was interrupted and ends with 0. Either way this script ends
# as interrupted once apt-get has, after dpkg has set up what it unpacked,
# so that dpkg is left consistent. (sudo drops DEBIAN_FRONTEND from the
# environment, so it goes on the command line.)
apt_root() {
    local status=0 stopped=0
    trap 'stopped=1' INT TERM HUP
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@" || status=$?
    trap tarnel_interrupted INT TERM HUP
    [ "$status" -ne 130 ] || stopped=1
    if [ "$stopped" -eq 1 ]; then
        # Nothing to do when nothing was unpacked.
        as_root dpkg --configure -a >/dev/null 2>&1 || true
        tarnel_interrupted
    fi
    return "$status"
}
