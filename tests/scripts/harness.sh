# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the tests of the scripts share. Nothing here comes from scripts/lib.sh,
# which they test: a broken fail() or on_exit must not hide its own fault.
set -euo pipefail
STARTED=""
# shellcheck disable=SC2034 # used by the tests that source this file
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Run from scripts/test, the variable that tells which script is outermost
# is set already; the scripts run here must be outermost themselves.
unset TARNEL_INTERRUPT_OUTER
# shellcheck disable=SC2034 # used by the tests that source this file
work="$(mktemp -d "${TMPDIR:-/tmp}/tarnel-script-test.XXXXXX")"
# A script still running in a group of its own (see started) is ended too.
trap '[ -z "$STARTED" ] || kill -- "-$STARTED" 2>/dev/null; rm -rf -- "$work"' EXIT
failed=0

# expect WHAT COMMAND...: one check; WHAT is said when COMMAND fails.
expect() {
    local what="$1"
    shift
    "$@" || { echo "FAILED: $what" >&2; failed=$((failed + 1)); }
}

# same WHAT WANT GOT: expect WANT and GOT to be equal, showing both if not.
same() {
    [ "$2" = "$3" ] || { printf 'FAILED: %s\n  want: %q\n  got:  %q\n' "$1" "$2" "$3" >&2; failed=$((failed + 1)); }
}

# matches TEXT PATTERN: whether TEXT matches the extended regular expression.
matches() {
    [[ "$1" =~ $2 ]]
}

# stand_in NAME BODY: a program NAME in $work/bin, which goes first on PATH.
stand_in() {
    mkdir -p "$work/bin"
    printf '#!/bin/bash\n%s\n' "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}

# wait_for FILE: waits up to 10 s for FILE to appear.
wait_for() {
    local tries=100
    until [ -e "$1" ]; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# started COMMAND...: runs COMMAND in the background in a process group of
# its own, as a terminal runs what is typed into it, so that a signal sent
# to the group reaches it as Ctrl-C would. Sets STARTED to its process id.
# The signals start as a terminal leaves them, even where this test was
# started with them ignored (as a background job is), which bash could not
# undo.
# shellcheck disable=SC2034 # STARTED is for the tests that source this file
started() {
    set -m
    env --default-signal=INT,TERM,HUP "$@" &
    STARTED=$!
    set +m
}

# finish: the test's verdict.
finish() {
    [ "$failed" -eq 0 ] || { echo "$failed checks failed" >&2; exit 1; }
    echo "all checks passed"
}
