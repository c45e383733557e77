#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on its own X server with a window manager, walks it
# with the keyboard alone (AVANTI, the calibration, the parameters, one
# plot, ESCI) and checks a screenshot of the plot window for the navy dots
# of the first plot and the red principal sections.
#
# Usage: real_window_smoke.sh PROGRAM SCRATCH_DIR [SCALE_FACTOR]
# Exits 77 (a skip) when Xvfb, openbox or the X tools are not installed.
set -uo pipefail
program="$1"
scratch="$2"
scale="${3:-1}"

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb openbox xdotool xwininfo xprop import convert
start_x_session 1280x1024x24

# The real program on X11, in Italian, at the density asked for.
env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
    "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)


await Form1
xprop -id "$window" WM_CLASS | grep -q '"paraboloide"' ||
    fail "WM_CLASS is $(xprop -id "$window" WM_CLASS), the desktop entry expects paraboloide"
# Qt may set the icon property a moment after the window is mapped.
has_icon() { xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon'; }
wait_for 10 has_icon || fail "the window has no icon"
walk_to_first_plot
shot="$scratch/plot.png"
navy=0
red=0
# Counts the plot window's pixels of one colour in the last screenshot.
pixels() {
    local geometry x y w h
    geometry="$(xwininfo -id "$plot_window")"
    x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")"
    y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")"
    w="$(sed -n 's/.*Width: *//p' <<<"$geometry")"
    h="$(sed -n 's/.*Height: *//p' <<<"$geometry")"
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -format %c histogram:info:- |
        awk -v want="$1" '$0 ~ want { sub(":", "", $1); n += $1 } END { print n + 0 }'
}
plotted() {
    import -window root "$shot" 2>/dev/null || return 1
    navy="$(pixels '#000080 ')"
    red="$(pixels '#FF0000 ')"
    [ "$navy" -gt 2000 ] && [ "$red" -gt 300 ]
}
wait_for 60 plotted || fail "the plot window shows $navy navy and $red red pixels"
echo "plot window: $navy navy pixels, $red red pixels"

# ESCI has the focus in the plot window: Enter ends the program.
keys Return
await_program_end
echo "the keyboard walked the four windows, and ESCI ended the program"
