#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program writes nothing of its flow on the terminal unless the user asks
# for it with QT_LOGGING_RULES: started alone it stays silent, started with
# the rule the README gives it prints the flow (so the first check can fail).
#
# Usage: silent_start.sh PROGRAM SCRATCH_DIR
set -euo pipefail
program="$1"
scratch="$2"
source "$(dirname "$0")/wait_for.sh"
rm -rf "$scratch"
mkdir -p "$scratch"

# Runs the program offscreen until its first window has done its start-up
# work (the flow's first line, when it is on) or 5 s have passed.
run() {
    local log="$1"
    shift
    env -u QT_LOGGING_RULES QT_QPA_PLATFORM=offscreen "$@" "$program" 2>"$log" &
    local pid=$!
    wait_for 5 grep -q 'activation work of' "$log" || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

run "$scratch/default.log"
run "$scratch/asked.log" QT_LOGGING_RULES="paraboloide.flow*=true"

failures=0
if grep -q '^paraboloide\.' "$scratch/default.log"; then
    echo "FAIL: the program logs by default:"
    grep '^paraboloide\.' "$scratch/default.log" | head -n 5
    failures=$((failures + 1))
fi
if ! grep -q '^paraboloide\.flow: window system' "$scratch/asked.log"; then
    echo "FAIL: QT_LOGGING_RULES=paraboloide.flow*=true printed no flow:"
    head -n 5 "$scratch/asked.log"
    failures=$((failures + 1))
fi
[ $failures -eq 0 ] && echo "silent by default, the flow on request"
exit $failures
