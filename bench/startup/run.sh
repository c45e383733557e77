#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from launch to the first paint of the introduction window, under Xvfb
# with a window manager, against a bare Qt Widgets window with a button
# measured the same way, in interleaved rounds: plainly on X11, then with
# the accessibility bridge on (an AT-SPI bus, as under a screen reader).
# Prints the medians and their ratio.
# Usage: bench/startup/run.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
rounds="${2:-35}"

if [ -z "${PARABOLOIDE_STARTUP_WORK:-}" ]; then
    source "$here/../../scripts/packages.sh"
    ensure_packages xvfb openbox libx11-dev libxdamage-dev qt6-base-dev cmake g++ \
        dbus-daemon dbus-bin at-spi2-core
    work="$(mktemp -d)"
    trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
    cc -O2 -o "$work/paint_time" "$here/paint_time.c" -lX11 -lXdamage
    cmake -S "$here/bare" -B "$work/bare" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$work/bare" >/dev/null
    display=":$((70 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    sleep 1
    DISPLAY="$display" openbox >/dev/null 2>&1 &
    sleep 1
    export PARABOLOIDE_STARTUP_WORK="$work" DISPLAY="$display"
    printf '%-12s %14s %14s %7s\n' "" "paraboloide" "bare window" "ratio"
    # Each mode on a session bus of its own, as a desktop has one: without
    # it Qt would first look for one to launch.
    for mode in xcb at-spi; do
        env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
            dbus-run-session -- "$0" "$build" "$rounds" "$mode" 2> >(grep -v 'fd limit' >&2)
    done
    exit 0
fi

work="$PARABOLOIDE_STARTUP_WORK"
mode="$3"
if [ "$mode" = at-spi ]; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    sleep 1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
export QT_QPA_PLATFORM=xcb
program="$build/src/app/paraboloide"
: >"$work/$mode.program"
: >"$work/$mode.bare"
# One launch of each to fill the file cache, then the rounds, one launch of
# each in turn so that the machine's load weighs on both alike.
"$work/paint_time" Form1 "$program" >/dev/null 2>&1
"$work/paint_time" Form1 "$work/bare/bare" >/dev/null 2>&1
for _ in $(seq 1 "$rounds"); do
    "$work/paint_time" Form1 "$program" 2>/dev/null >>"$work/$mode.program"
    sleep 0.1
    "$work/paint_time" Form1 "$work/bare/bare" 2>/dev/null >>"$work/$mode.bare"
    sleep 0.1
done
median() { sort -n "$1" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ours="$(median "$work/$mode.program")"
bare="$(median "$work/$mode.bare")"
printf '%-12s %11s ms %11s ms %6.2fx   (%s rounds)\n' "$mode" "$ours" "$bare" \
    "$(awk -v a="$ours" -v b="$bare" 'BEGIN {print a / b}')" "$rounds"
