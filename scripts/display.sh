# SPDX-License-Identifier: GPL-3.0-or-later
# The one way a script or test gets a virtual X display. Sourced, in bash.
#   start_display [WxHxD]   starts an Xvfb of its own (default 1280x1024x24)
#                           on a display number the server picks itself, so
#                           it meets no other server; returns once a client
#                           can really connect, with DISPLAY exported and
#                           TARNEL_DISPLAY_PID set; returns 1, printing the
#                           server's log, if it is not up within
#                           TARNEL_DISPLAY_WAIT seconds (default 60)
#   stop_display            ends that server now; does nothing when none runs
# The server is stopped however the script ends (its end, an error under
# set -e, Ctrl-C through interrupt.sh): start_display puts stop_display in
# the EXIT trap, before whatever the script set there before. A script that
# sets its own EXIT trap does so before start_display.
# -noreset: without it the server resets each time its last client leaves,
# and closes a client that connects meanwhile, which is what a polling loop
# such as the wait below would cause. No -auth: only local clients can
# connect, since it listens on no TCP port.
TARNEL_DISPLAY_PID=""
TARNEL_DISPLAY_DIR=""

start_display() {
    local screen="${1:-1280x1024x24}" wait="${TARNEL_DISPLAY_WAIT:-60}" tries number
    stop_display
    TARNEL_DISPLAY_DIR="$(mktemp -d "${TMPDIR:-/tmp}/tarnel-display.XXXXXX")"
    tarnel_display_on_exit
    # Made before the server's redirection opens it, so that the wait below
    # never reads a file not there yet (which would end a set -e script).
    : >"$TARNEL_DISPLAY_DIR/number"
    # Started in the background, the server ignores Ctrl-C like every
    # background command of a script; stop_display ends it.
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" \
        3>"$TARNEL_DISPLAY_DIR/number" >"$TARNEL_DISPLAY_DIR/log" 2>&1 </dev/null &
    TARNEL_DISPLAY_PID=$!
    # The number is written once the server listens; the client's answer
    # then shows it serves requests, not only accepts connections.
    tries=$((wait * 10))
    while [ "$tries" -gt 0 ]; do
        number="$(head -n 1 "$TARNEL_DISPLAY_DIR/number")"
        if [ -n "$number" ] && tarnel_display_answers ":$number"; then
            export DISPLAY=":$number"
            return 0
        fi
        kill -0 "$TARNEL_DISPLAY_PID" 2>/dev/null || break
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
        TARNEL_DISPLAY_PID=""
    fi
    if [ -n "$TARNEL_DISPLAY_DIR" ]; then
        rm -rf "$TARNEL_DISPLAY_DIR"
        TARNEL_DISPLAY_DIR=""
    fi
}

# xdpyinfo where it is installed; else the number alone, which Xvfb writes
# once it accepts connections.
tarnel_display_answers() {
    command -v xdpyinfo >/dev/null 2>&1 || return 0
    xdpyinfo -display "$1" >/dev/null 2>&1
}

tarnel_display_on_exit() {
    local previous="" current words
    current="$(trap -p EXIT)"
    # trap -p prints: trap -- 'COMMANDS' EXIT, quoted for the shell.
    eval "words=($current)"
    [ "${#words[@]}" -lt 3 ] || previous="${words[2]}"
    case "$previous" in
    *stop_display*) ;;
    "") trap stop_display EXIT ;;
    *) trap "stop_display"$'\n'"$previous" EXIT ;;
    esac
}
