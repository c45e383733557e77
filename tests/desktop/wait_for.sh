# SPDX-License-Identifier: GPL-3.0-or-later
# Waits up to $1 seconds for the command after it to succeed. Sourced by the
# real-window tests.
wait_for() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
