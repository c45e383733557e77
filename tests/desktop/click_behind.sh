#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on its own X server with openbox, un-maximizes the
# windows so that the one behind stays in view, and clicks once on a button
# of the window behind, several times over. The click activates that window:
# its activation work must come first, then the click.
#   - The calibrated calibration window behind the plot window, one click on
#     "OK - continua": the activation sets the ratio back to 0,51, so the
#     click shows "Impostare la risoluzione SCHERMO" and no parameter window.
#   - The plot window behind the parameter window, one click on "Cancella e
#     riprendi": one more plot, then the clear; the plot window is left clean
#     and the parameter window comes to the front.
# It also checks that the message box belongs to the window that raised it.
#
# Usage: click_behind.sh PROGRAM SCRATCH_DIR
# Exits 77 (a skip) when Xvfb, openbox or the X tools are not installed.
set -uo pipefail
program="$1"
scratch="$2"
tries=4

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb openbox xdotool xwininfo xprop wmctrl import convert
start_x_session 1280x1024x24

env QT_QPA_PLATFORM=xcb LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
    "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

declare -A id
find_window() { id[$1]="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)"; [ -n "${id[$1]}" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "${id[$1]}" ]; }
await() {
    wait_for 30 find_window "$1" || fail "$1 did not open"
    wait_for 30 is_active "$1" || fail "$1 did not become the active window"
}
keys() { xdotool key --delay 40 "$@"; }

# The client area's top-left corner on the screen.
client_origin() {
    local geometry
    geometry="$(xwininfo -id "${id[$1]}")"
    echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")" \
        "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")"
}
# One click at a point of a window's client area (pixels, 15 twips each).
click_in() {
    local x y
    read -r x y <<<"$(client_origin "$1")"
    xdotool mousemove --sync $((x + $2)) $((y + $3)) click 1
}
# Un-maximizes a window and puts it at a place and size of its own.
place() {
    wmctrl -i -r "${id[$1]}" -b remove,maximized_vert,maximized_horz
    wmctrl -i -r "${id[$1]}" -e "0,$2,$3,$4,$5"
    wait_for 10 placed "$1" "$4" "$5" || fail "$1 was not moved"
}
placed() {
    local geometry
    geometry="$(xwininfo -id "${id[$1]}")"
    [ "$(sed -n 's/.*Width: *//p' <<<"$geometry")" = "$2" ] &&
        [ "$(sed -n 's/.*Height: *//p' <<<"$geometry")" = "$3" ]
}
box_open() { find_window Paraboloide; }
no_box() { ! xdotool search --onlyvisible --name '^Paraboloide$' >/dev/null 2>&1; }

# Pixels of plotted dots (the seven plot colours and the sections' red) in
# a part of the screen.
dots_in() {
    import -window root "$scratch/shot.png" 2>/dev/null || { echo -1; return; }
    convert "$scratch/shot.png" -crop "$1" +repage -format %c histogram:info:- |
        awk '/#(000080|008000|008080|800000|800080|808000|C0C0C0|FF0000) / {
                 sub(":", "", $1); n += $1 } END { print n + 0 }'
}

# The calibration bar at 14 steps (0,79), the defaults with the ellipse.
await Form1
keys Tab Return
await Form2
keys Right Right Right Right Right Right Right Right Right Right Right Right Right Right
keys Tab Tab Return
await Form3
keys Tab Tab Tab Tab Tab Tab Tab Tab space Tab Tab Tab Tab Return
await Form4
find_window Form2
find_window Form3

# Calibration behind the plot window: "OK - continua" at 3120, 2880 twips
# (1575 x 615), the bar's right arrow at the end of 480, 1080 (5895 x 255).
place Form3 720 0 540 260
place Form2 0 0 700 480
place Form4 420 300 800 600
for try in $(seq "$tries"); do
    click_in Form4 400 400  # the plot window in front (one more plot)
    wait_for 10 is_active Form4 || fail "try $try: the plot window did not come to the front"
    click_in Form2 260 212
    wait_for 10 box_open || fail "try $try: a click on OK of the calibration window behind" \
        "showed no message (the ratio was not set back to 0,51 first)"
    wait_for 1 is_active Form3 && fail "try $try: the parameter window came to the front"
    box="$(xprop -id "${id[Paraboloide]}" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _NET_WM_ALLOWED_ACTIONS)"
    [[ "$box" == *"WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "${id[Form2]}")"* ]] ||
        fail "the message box is not transient for the calibration window: $box"
    [[ "$box" == *"= _NET_WM_WINDOW_TYPE_DIALOG"* && "$box" != *MAXIMIZE* && "$box" != *RESIZE* ]] ||
        fail "the message box is not framed as a fixed dialog: $box"
    keys Return
    wait_for 10 no_box || fail "try $try: the message box did not close"
    # Calibrated again: one step right (0,53 after the reset).
    click_in Form2 $((32 + 393 - 8)) 80
    echo "try $try: OK on the calibration window behind showed the message"
done

# The plot window behind the parameter window: "Cancella e riprendi" at
# 3000, 720 twips (1695 x 615); the plot's centre at 110 of 200 units.
place Form4 0 0 700 520
place Form3 560 300 700 600
click_in Form3 300 100
wait_for 10 is_active Form3 || fail "the parameter window did not come to the front"
for try in $(seq "$tries"); do
    click_in Form3 $((7560 / 15 + 60)) $((4560 / 15 + 24))  # AVANTI: one more plot
    wait_for 10 is_active Form4 || fail "try $try: AVANTI did not bring the plot window"
    click_in Form3 300 100
    wait_for 10 is_active Form3 || fail "try $try: the parameter window did not come back"
    # Right of the buttons, left of the parameter window.
    [ "$(dots_in 220x480+330+20)" -gt 500 ] || fail "try $try: no plot before the click"
    click_in Form4 256 68
    wait_for 10 is_active Form3 || fail "try $try: the parameter window did not come to the front"
    # The clear reaches the screen when the window is painted again.
    cleared() { [ "$(dots_in 220x480+330+20)" -eq 0 ]; }
    wait_for 10 cleared ||
        fail "try $try: the plot window holds $(dots_in 220x480+330+20) plotted pixels after the clear"
    echo "try $try: Cancella e riprendi on the plot window behind left it clean"
done

kill "$program_pid" 2>/dev/null
echo "every click on a window behind acted after that window's activation"
