# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced first by every script. Ctrl-C (SIGINT, which the terminal sends to
# the whole foreground process group), SIGTERM and SIGHUP end the script as
# soon as the command it waits for has ended: exit status 130 and one line
# saying it was interrupted, never that something failed. A command that
# itself ends with 130, as one run through sudo does when it alone saw the
# Ctrl-C, ends the script the same way. Whatever the script set to run on
# EXIT (its clean-up) runs as on any other end. A script started by another
# one says nothing: the outermost one speaks for all.
# A command started in a process group of its own, as timeout does without
# --foreground, never sees the terminal's Ctrl-C: the scripts start none.
tarnel_interrupted() {
    trap - INT TERM HUP ERR
    if [ "${TARNEL_INTERRUPT_OUTER:-}" = "$$" ]; then
        echo "${0##*/}: interrupted" >&2
    fi
    exit 130
}
tarnel_failed() {
    [ "$1" -ne 130 ] || tarnel_interrupted
}
trap tarnel_interrupted INT TERM HUP
trap 'tarnel_failed $?' ERR
export TARNEL_INTERRUPT_OUTER="${TARNEL_INTERRUPT_OUTER:-$$}"
