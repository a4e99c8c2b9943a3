# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that need root: apt-get, and the package test's
# throwaway root. Sets SUDO ("" as root, else "sudo") and PRIVILEGED (1 when
# root is to be had without asking again, 0 when not).
#   need_root WHAT    asks for sudo's password at most once, now, and only
#                     when a terminal is there to answer; keeps the answer
#                     fresh until the calling script ends
need_root() {
    SUDO=""
    PRIVILEGED=1
    [ "$(id -u)" -eq 0 ] && return 0
    SUDO="sudo"
    if command -v sudo >/dev/null 2>&1; then
        sudo -n true 2>/dev/null && return 0
        if [ -t 0 ]; then
            echo "$1 needs root; sudo asks for your password once, now."
            if sudo -v; then
                # A long run outlives sudo's timestamp: renew it every
                # minute while the calling script lives, never asking
                # again; looking every second, it ends within one of the
                # script, interrupted or not.
                local parent=$$
                (n=0
                    while sleep 1 && kill -0 "$parent" 2>/dev/null; do
                        n=$((n + 1))
                        [ $((n % 60)) -ne 0 ] || sudo -n -v 2>/dev/null || exit 0
                    done) >/dev/null 2>&1 &
                return 0
            fi
        fi
    fi
    PRIVILEGED=0
}

# apt-get as root, with debconf told there is nobody to ask (sudo drops
# DEBIAN_FRONTEND from the environment, so it goes on the command line).
apt_root() {
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}
