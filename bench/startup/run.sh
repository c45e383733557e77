#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Median time from launch to the introduction window on screen, under Xvfb
# with a window manager, against a bare Qt Widgets window measured the same
# way. Usage: bench/startup/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build}"
runs="${2:-15}"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

cc -O2 -o "$work/map_time" "$here/map_time.c" -lX11
cmake -S "$here/bare" -B "$work/bare" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/bare" >/dev/null

display=":$((70 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
sleep 1
DISPLAY="$display" openbox >/dev/null 2>&1 &
sleep 1

median() { sort -n | awk '{a[NR]=$1} END {print "median", a[int((NR+1)/2)], "ms; min", a[1], "max", a[NR]}'; }
for program in "$build/src/app/paraboloide" "$work/bare/bare"; do
    printf '%s: ' "$(basename "$program")"
    for _ in $(seq 1 "$runs"); do
        DISPLAY="$display" "$work/map_time" Form1 "$program" 2>/dev/null
        sleep 0.2
    done | median
done
