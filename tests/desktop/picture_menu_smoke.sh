#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on its own X server with a window manager, draws one
# plot and takes its picture out as a user does: the right button on the
# drawing, "Salva immagine…" in the menu, a name typed into the file
# dialog; then the menu key and "Copia immagine", Ctrl+S again (the dialog
# remembers the file) for an SVG and a PDF, Ctrl+P and Escape. The saved PNG
# must hold the pixels the screen shows (the buttons aside), and so must the
# clipboard; the SVG and the PDF, rendered at the screen's density, are as
# large as the window. The configuration folder stays empty.
#
# At scale 2 the maximized window is an odd number of device pixels high
# (1421 of a 1440-pixel screen): half a logical pixel, which Qt rounds up.
#
# Usage: picture_menu_smoke.sh PROGRAM SCRATCH_DIR [SCALE_FACTOR]
# Exits 77 (a skip) when Xvfb, openbox, the X tools, PIL, rsvg-convert or
# pdftoppm are not installed.
set -uo pipefail
program="$1"
scratch="$2"
scale="${3:-1}"
python=/usr/bin/python3

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb openbox xdotool xwininfo xprop xclip import rsvg-convert pdftoppm "$python"
if ! "$python" -c 'import PIL' 2>/dev/null; then
    echo "SKIP: PIL (python3-pil) is not installed"
    exit 77
fi
if [ "$scale" = 1 ]; then
    start_x_session 1280x1024x24
else
    start_x_session 2560x1440x24
fi
mkdir -p "$scratch/home/Pictures" "$scratch/home/.config" "$scratch/out"

# A home of its own, so that the pictures folder the dialog proposes is known.
env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
    HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
    "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

walk_to_first_plot

shot="$scratch/screen.png"
# Where the plot window is now (it may still be growing to maximized).
measure() {
    local geometry
    geometry="$(xwininfo -id "$plot_window")"
    wx="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")"
    wy="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")"
    ww="$(sed -n 's/.*Width: *//p' <<<"$geometry")"
    wh="$(sed -n 's/.*Height: *//p' <<<"$geometry")"
}
# The plot window's pixels in the last screenshot, as a PNG of its own.
crop_window() { measure; convert "$shot" -crop "${ww}x${wh}+${wx}+${wy}" +repage "$1"; }
plotted() {
    import -window root "$shot" 2>/dev/null || return 1
    crop_window "$scratch/window.png"
    local colours
    colours="$(convert "$scratch/window.png" -format %c histogram:info:-)" || return 1
    grep -q '#000080 ' <<<"$colours"
}
wait_for 60 plotted || fail "the plot window shows no plot"

# The right button on the drawing, away from the buttons: the menu opens.
before="$(program_windows)"
xdotool mousemove --sync $((wx + ww * 3 / 4)) $((wy + wh * 3 / 4)) click 3
menu_open() { [ "$(program_windows)" -gt "$before" ]; }
wait_for 20 menu_open || fail "the right button opened no menu"
import -window root "$scratch/menu.png" 2>/dev/null
keys Down Down Return  # "Salva immagine…"
await "Salva immagine"
[ -f "$scratch/home/Pictures/paraboloide.png" ] && fail "saved before a name was given"
# The name field has the focus, with the proposed name.
keys ctrl+a
xdotool type --delay 20 "$scratch/out/grafico.png"
keys Return
saved="$scratch/out/grafico.png"
wait_for 30 test -s "$saved" || fail "no $saved after the dialog"
wait_for 30 gone "Salva immagine" || fail "the file dialog stayed open"
window="$plot_window"
wait_for 30 is_active || fail "the plot window is not active again"
echo "saved $saved through the menu and the file dialog"

# The saved pixels are those on the screen, but where the buttons are.
import -window root "$shot" 2>/dev/null || fail "no screenshot"
crop_window "$scratch/window.png"
same_pixels() {
    "$python" - "$1" "$2" "$scale" <<'PY'
import sys
from PIL import Image, ImageChops
a = Image.open(sys.argv[1]).convert("RGB")
b = Image.open(sys.argv[2]).convert("RGB")
scale = float(sys.argv[3])
if a.size != b.size:
    sys.exit("sizes %s and %s" % (a.size, b.size))
# The buttons cover the drawing's top-left corner (all three end within
# 320 x 170 logical pixels): the picture has the drawing beneath them.
buttons = Image.new("L", a.size, 255)
buttons.paste(0, (0, 0, int(320 * scale), int(170 * scale)))
diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
differing = ImageChops.multiply(diff, buttons).getbbox()
if differing:
    sys.exit("pixels differ within %s" % (differing,))
coloured = sum(1 for p in a.getdata() if p == (0, 0, 128))
print("%s: %d x %d, %d navy pixels, as on the screen" % (sys.argv[2], a.size[0], a.size[1], coloured))
PY
}
same_pixels "$scratch/window.png" "$saved" || fail "the saved PNG is not what the screen shows"

# The menu key opens the menu too; its first entry copies the picture.
before="$(program_windows)"
keys Menu
wait_for 20 menu_open || fail "the menu key opened no menu"
keys Down Return
clip="$scratch/clipboard.png"
copied() { xclip -selection clipboard -t image/png -o >"$clip" 2>/dev/null && [ -s "$clip" ]; }
wait_for 30 copied || fail "nothing on the clipboard after \"Copia immagine\""
same_pixels "$saved" "$clip" || fail "the clipboard does not hold the saved pixels"

# Ctrl+S: the dialog starts from the file saved last; a bare name goes there.
window="$plot_window"
wait_for 30 is_active || fail "the plot window is not active after the copy"
keys ctrl+s
await "Salva immagine"
keys ctrl+a
xdotool type --delay 20 "secondo.svg"
keys Return
wait_for 30 test -s "$scratch/out/secondo.svg" || fail "Ctrl+S did not save secondo.svg beside grafico.png"
grep -q '<svg' "$scratch/out/secondo.svg" || fail "secondo.svg is not an SVG drawing"
wait_for 30 gone "Salva immagine" || fail "the file dialog stayed open"
echo "Ctrl+S saved secondo.svg in the folder of the last save"

window="$plot_window"
wait_for 30 is_active || fail "the plot window is not active after the SVG"
keys ctrl+s
await "Salva immagine"
keys ctrl+a
xdotool type --delay 20 "terzo.pdf"
keys Return
wait_for 30 test -s "$scratch/out/terzo.pdf" || fail "Ctrl+S did not save terzo.pdf"
wait_for 30 gone "Salva immagine" || fail "the file dialog stayed open"

# The drawings as a viewer shows them at the screen's density: the window's size.
size_of() { "$python" -c 'import sys; from PIL import Image; print("%d x %d" % Image.open(sys.argv[1]).size)' "$1"; }
rsvg-convert -z "$scale" -o "$scratch/secondo.png" "$scratch/out/secondo.svg" ||
    fail "rsvg-convert could not read secondo.svg"
pdftoppm -png -singlefile -r "$((96 * scale))" "$scratch/out/terzo.pdf" "$scratch/terzo" ||
    fail "pdftoppm could not read terzo.pdf"
for drawing in secondo terzo; do
    [ "$(size_of "$scratch/$drawing.png")" = "$ww x $wh" ] ||
        fail "$drawing rendered at $(size_of "$scratch/$drawing.png"), the window is $ww x $wh"
done
echo "the SVG and the PDF render at the window's $ww x $wh pixels"

# Ctrl+P: the print dialog, in Italian; Escape closes it.
window="$plot_window"
wait_for 30 is_active || fail "the plot window is not active after the second save"
keys ctrl+p
await "Stampa"
import -window root "$scratch/print-dialog.png" 2>/dev/null
keys Escape
wait_for 30 gone "Stampa" || fail "Escape did not close the print dialog"

# Back on the plot window, ESCI (the focus) ends the program.
window="$plot_window"
wait_for 30 is_active || fail "the plot window is not active after printing"
keys Return
await_program_end
# Nothing kept for the next run: the file dialog's history and last folder.
left="$(find "$scratch/home/.config" -mindepth 1)"
[ -z "$left" ] || fail "the program left in the configuration folder: $left"
echo "the picture went out through the menu, the menu key and the shortcuts"
