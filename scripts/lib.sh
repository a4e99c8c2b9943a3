# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced first by every script (bash, set -euo pipefail): Ctrl-C, clean-up
# at exit, root through sudo, the Debian packages of each purpose, a display.

# Ctrl-C, SIGTERM and SIGHUP end the script once the command it waits for
# has ended: exit 130 and one line, from the outermost script only; so does a
# command ending with 130 (one run through sudo that alone saw the Ctrl-C).
# (For SIGTERM and SIGHUP bash itself first says "Terminated" or "Hangup"
# of the command the signal ended.)
# No command may run in a process group of its own (as timeout does without
# --foreground): it would never see the Ctrl-C.
tarnel_interrupted() {
    trap - INT TERM HUP ERR
    [ "${TARNEL_INTERRUPT_OUTER:-}" != "$$" ] || echo "${0##*/}: interrupted" >&2
    exit 130
}
# A step that Ctrl-C ended may exit 130 (143 for SIGTERM) rather than die of
# the signal; the shell then takes the interrupt as handled and goes on.
interrupted_in() {
    [ "$1" -ne 130 ] && [ "$1" -ne 143 ] || tarnel_interrupted
}
# Called as `step || fail ...`, it sees the step's status first.
fail() {
    interrupted_in $?
    echo "${TARNEL_NAME:-${0##*/}}: FAIL: $*" >&2
    exit 1
}
# logged LOG COMMAND...: COMMAND's output into LOG, shown if it fails.
logged() {
    local log="$1"
    shift
    "$@" >"$log" 2>&1 || { interrupted_in $?; cat "$log"; fail "$*"; }
}
trap tarnel_interrupted INT TERM HUP
trap 'interrupted_in $?' ERR
export TARNEL_INTERRUPT_OUTER="${TARNEL_INTERRUPT_OUTER:-$$}"

# on_exit COMMAND: run COMMAND however the script ends, the last given first.
TARNEL_ON_EXIT=()
on_exit() {
    TARNEL_ON_EXIT=("$1" "${TARNEL_ON_EXIT[@]}")
}
tarnel_at_exit() {
    local command
    for command in "${TARNEL_ON_EXIT[@]}"; do eval "$command" || true; done
}
trap tarnel_at_exit EXIT

# scratch_dir VAR PREFIX: makes a new folder ${TMPDIR:-/tmp}/PREFIX.XXXXXX,
# puts its path in VAR and removes it, with all it holds, however the script
# ends (never past a file system mounted inside it). Not to be called in a
# subshell: the variable and the removal would end with it.
scratch_dir() {
    local tarnel_made
    tarnel_made="$(mktemp -d "${TMPDIR:-/tmp}/$2.XXXXXX")" ||
        fail "cannot make a scratch folder in ${TMPDIR:-/tmp}"
    on_exit "rm -rf --one-file-system -- $(printf '%q' "$tarnel_made")"
    printf -v "$1" '%s' "$tarnel_made"
}

# own_runtime_dir: an XDG_RUNTIME_DIR of the script's own, removed at exit,
# for the Qt programs it starts: without one Qt makes
# ${TMPDIR:-/tmp}/runtime-$USER and leaves it there.
own_runtime_dir() {
    scratch_dir XDG_RUNTIME_DIR tarnel-runtime
    export XDG_RUNTIME_DIR
}

# poll TIMES PAUSE COMMAND...: COMMAND until it succeeds, at most TIMES
# times, PAUSE seconds apart; fails if it never did.
poll() {
    local times="$1" pause="$2"
    shift 2
    until "$@"; do
        times=$((times - 1))
        [ "$times" -gt 0 ] || return 1
        sleep "$pause"
    done
}

# need_root WHAT: sets SUDO ("" or "sudo") and PRIVILEGED: 1 when root is to
# be had without asking again, else 0 with NO_ROOT saying why and what to do.
# sudo asks at most once, now, where a terminal can answer; its answer is
# renewed every minute while the script lives (seen within a second).
need_root() {
    SUDO="" PRIVILEGED=1 NO_ROOT=""
    [ "$(id -u)" -ne 0 ] || return 0
    SUDO=sudo PRIVILEGED=0
    if ! command -v sudo >/dev/null 2>&1; then
        NO_ROOT="sudo is not installed: run it as root"
        return 0
    fi
    sudo -n true 2>/dev/null && PRIVILEGED=1 && return 0
    # sudo asks on the controlling terminal, which su -c does not give even
    # when the input is a terminal.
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
    local parent=$$
    (n=0
        while sleep 1 && kill -0 "$parent" 2>/dev/null; do
            n=$((n + 1))
            [ $((n % 60)) -ne 0 ] || sudo -n -v 2>/dev/null || exit 0
        done) >/dev/null 2>&1 &
}

# as_root CMD...: Debian's sudo runs CMD in a terminal of its own (use_pty);
# given the user's terminal as input it would take the Ctrl-C from this
# script and hand it to CMD as a key. With another input the Ctrl-C reaches
# both. sudo clears the environment: who reports an interrupt goes along.
as_root() {
    $SUDO env TARNEL_INTERRUPT_OUTER="$TARNEL_INTERRUPT_OUTER" "$@" </dev/null
}

# apt_root ARGS...: apt-get as root. Stopped while dpkg runs, apt-get lets
# that run finish, starts no other and may end with 0, leaving packages
# unpacked but not set up: dpkg sets them up before the script ends as
# interrupted, so its database stays consistent. (sudo drops
# DEBIAN_FRONTEND, so it goes on the command line.)
apt_root() {
    local status=0 stopped=0
    trap 'stopped=1' INT TERM HUP
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@" ||
        status=$?
    trap tarnel_interrupted INT TERM HUP
    [ "$status" -ne 130 ] || stopped=1
    if [ "$stopped" -eq 1 ]; then
        as_root dpkg --configure -a >/dev/null 2>&1 || true
        tarnel_interrupted
    fi
    return "$status"
}

# The packages of each purpose. run: the compiler, CMake, Ninja, Qt Widgets
# (with the X11 plugin), the Wayland plugin, hidapi.
# shellcheck disable=SC2034 # read by need_packages through a nameref
PACKAGES_run=(build-essential cmake ninja-build pkg-config qt6-base-dev libxkbcommon-dev
    qt6-wayland libhidapi-dev)
# test: the tests, sanitizers, fuzzing, lint, benchmarks and package test.
# shellcheck disable=SC2034 # read by need_packages through a nameref
PACKAGES_test=(libgtest-dev fontconfig fonts-dejavu-core xvfb xauth x11-apps x11-utils
    imagemagick time valgrind clang libclang-rt-14-dev clang-format clang-tidy
    dpkg-dev file desktop-file-utils appstream lintian man-db debhelper autopkgtest
    diffoscope-minimal shellcheck at-spi2-core dbus-bin dbus-daemon)
# windows: the cross build (the host's Qt gives the tools), Wine, NSIS,
# signing and the installer test.
# shellcheck disable=SC2034 # read by need_packages through a nameref
PACKAGES_windows=(build-essential cmake ninja-build pkg-config perl dpkg-dev qt6-base-dev
    qt6-base-dev-tools libxkbcommon-dev googletest g++-mingw-w64-x86-64-posix
    gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 nsis osslsigncode
    openssl icoutils xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core)
# shellcheck disable=SC2034 # read by need_packages through a nameref
PACKAGES_stress=(stress-ng)
# The options of the tree the tests run in, the same for every script, so
# that none reconfigures another's tree.
# shellcheck disable=SC2034 # used by the scripts that source this file
TEST_BUILD=(-DTARNEL_WERROR=ON -DTARNEL_BUILD_TESTS=ON -DTARNEL_BUILD_BENCH=ON)

# need_packages PURPOSE...: installs the missing packages of those purposes.
need_packages() {
    local purpose p missing=()
    for purpose in "$@"; do
        local -n list="PACKAGES_$purpose"
        for p in "${list[@]}"; do
            dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
                missing+=("$p")
        done
        unset -n list
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    need_root "Installing ${#missing[@]} missing packages"
    if [ "$PRIVILEGED" -ne 1 ]; then
        echo "${0##*/}: these packages are missing: ${missing[*]}" >&2
        echo "${0##*/}: installing them needs root, and $NO_ROOT" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt_root update -q
    apt_root install -y -q --no-install-recommends "${missing[@]}"
}

# start_display [WxHxD]: an Xvfb of its own (default 1280x1024x24) on a
# number it picks itself, so it meets no other server; returns once a client
# is served, with DISPLAY exported and no session bus, or 1 with the server's log after
# TARNEL_DISPLAY_WAIT seconds (60). Stopped at exit, or by stop_display.
# -noreset: else the server resets when its last client leaves and closes
# one connecting meanwhile, as the polling below does. It listens on no TCP
# port, so only local clients connect and no -auth is needed.
TARNEL_DISPLAY_PID="" TARNEL_DISPLAY_DIR=""
start_display() {
    local tries=$((${TARNEL_DISPLAY_WAIT:-60} * 10)) number
    stop_display
    [[ " ${TARNEL_ON_EXIT[*]} " == *" stop_display "* ]] || on_exit stop_display
    TARNEL_DISPLAY_DIR="$(mktemp -d "${TMPDIR:-/tmp}/tarnel-display.XXXXXX")"
    # Made before the server opens it, so the wait never reads a missing file.
    : >"$TARNEL_DISPLAY_DIR/number"
    # In the background it ignores Ctrl-C; stop_display ends it.
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${1:-1280x1024x24}" \
        3>"$TARNEL_DISPLAY_DIR/number" >"$TARNEL_DISPLAY_DIR/log" 2>&1 </dev/null &
    TARNEL_DISPLAY_PID=$!
    # The number comes once it listens; xdpyinfo's answer, once it serves.
    while [ "$tries" -gt 0 ] && kill -0 "$TARNEL_DISPLAY_PID" 2>/dev/null; do
        number="$(head -n 1 "$TARNEL_DISPLAY_DIR/number")"
        if [ -n "$number" ] && { ! command -v xdpyinfo >/dev/null 2>&1 ||
            xdpyinfo -display ":$number" >/dev/null 2>&1; }; then
            export DISPLAY=":$number"
            # With a display and no session bus, libdbus starts one of its
            # own (dbus-launch --autolaunch) that outlives the script and
            # writes $HOME/.dbus; an address no library connects to starts none.
            export DBUS_SESSION_BUS_ADDRESS=disabled:
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    echo "${0##*/}: the virtual X server did not start:" >&2
    cat "$TARNEL_DISPLAY_DIR/log" >&2
    stop_display
    return 1
}
stop_display() {
    if [ -n "$TARNEL_DISPLAY_PID" ]; then
        kill "$TARNEL_DISPLAY_PID" 2>/dev/null || true
        wait "$TARNEL_DISPLAY_PID" 2>/dev/null || true
    fi
    [ -z "$TARNEL_DISPLAY_DIR" ] || rm -rf "$TARNEL_DISPLAY_DIR"
    TARNEL_DISPLAY_PID="" TARNEL_DISPLAY_DIR=""
}
