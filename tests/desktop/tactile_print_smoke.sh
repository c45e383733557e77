#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on its own X server with a window manager, draws one
# plot and prints its sheet in relief as a teacher does: the right button on
# the drawing, "Stampa in rilievo…" (the fourth entry) in the menu, the
# print dialog, printing to a PDF file. The file must be one A4 page that
# holds the sheet's labels; Ctrl+Shift+P opens the dialog again.
#
# Usage: tactile_print_smoke.sh PROGRAM SCRATCH_DIR
# Exits 77 (a skip) when Xvfb, openbox, the X tools or poppler are not installed.
set -uo pipefail
program="$1"
scratch="$2"

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb openbox xdotool xwininfo import convert pdfinfo pdftotext
start_x_session 1280x1024x24
mkdir -p "$scratch/home"
rm -f "$scratch"/home/*.pdf

# A home of its own: the print dialog proposes its file there.
(cd "$scratch/home" && env QT_QPA_PLATFORM=xcb LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
    HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" "$program" \
    >"$scratch/program.log" 2>&1) &
program_pid=$!
pids+=($program_pid)

walk_to_first_plot

shot="$scratch/screen.png"
plotted() {
    import -window root "$shot" 2>/dev/null || return 1
    # Whole, before grep: grep -q would cut the pipe (and, with pipefail,
    # fail the test) as soon as it matched.
    local colours
    colours="$(convert "$shot" -format %c histogram:info:- 2>/dev/null)" || return 1
    grep -q '#000080 ' <<<"$colours"
}
wait_for 60 plotted || fail "the plot window shows no plot"
geometry="$(xwininfo -id "$plot_window")"
wx="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")"
wy="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")"
ww="$(sed -n 's/.*Width: *//p' <<<"$geometry")"
wh="$(sed -n 's/.*Height: *//p' <<<"$geometry")"

# The right button on the drawing; the fourth entry of the menu.
before="$(program_windows)"
xdotool mousemove --sync $((wx + ww * 3 / 4)) $((wy + wh * 3 / 4)) click 3
menu_open() { [ "$(program_windows)" -gt "$before" ]; }
wait_for 20 menu_open || fail "the right button opened no menu"
import -window root "$scratch/menu.png" 2>/dev/null
keys Down Down Down Down Return
await "Stampa in rilievo"
import -window root "$scratch/print-dialog.png" 2>/dev/null
# With no printer installed the dialog prints to a PDF file in the home
# folder; Return presses "Stampa".
keys Return
# (Qt names the file after the document, in the working folder.)
pdf="$scratch/home/Paraboloide in rilievo.pdf"
wait_for 30 test -s "$pdf" || fail "no $pdf after the print dialog"
wait_for 30 gone "Stampa in rilievo" || fail "the print dialog stayed open"
# The file is whole once the print has ended.
wait_for 30 pdfinfo "$pdf" >/dev/null 2>&1 || fail "$pdf is not a PDF document"
info="$(pdfinfo "$pdf")" || fail "$pdf is not a PDF document"
grep -q 'Pages: *1$' <<<"$info" || fail "$pdf has not one page: $info"
grep -q '(A4)' <<<"$info" || fail "$pdf is not A4: $info"
text="$(pdftotext "$pdf" -)" || fail "pdftotext cannot read $pdf"
for label in "Paraboloide ellittico" "(x/q)² + (y/m)² = 2z" "q = 20; m = 10; p = 30" \
    "y = 0" "x = 0" "z = 1" "tacche ogni"; do
    grep -qF "$label" <<<"$text" || fail "the sheet lacks \"$label\""
done
echo "printed $pdf through the menu and the print dialog"

# Ctrl+Shift+P opens the dialog again; Escape closes it.
window="$plot_window"
wait_for 30 is_active || fail "the plot window is not active after printing"
keys ctrl+shift+p
await "Stampa in rilievo"
keys Escape
wait_for 30 gone "Stampa in rilievo" || fail "Escape did not close the print dialog"

# Back on the plot window, ESCI (the focus) ends the program.
window="$plot_window"
wait_for 30 is_active || fail "the plot window is not active after the dialog"
keys Return
await_program_end
echo "the sheet in relief went out through the menu and the shortcut"
