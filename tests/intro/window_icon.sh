#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as it starts under X11: the introduction window opens and, once
# it has painted, carries the icon of the desktop's menu in each size the
# window manager may ask for.
# Usage: window_icon.sh PROGRAM
set -u
program="${1:?usage: window_icon.sh PROGRAM}"
scratch="${TMPDIR:-/tmp}/paraboloide-window-icon-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/x_session.sh"
trap 'cleanup; rm -rf "$scratch"' EXIT
require_tools Xvfb openbox xdotool xprop
start_x_session 1024x768x24

QT_QPA_PLATFORM=xcb "$program" >"$scratch/program.log" 2>&1 &
pids+=($!)
wait_for 30 find_window Form1 || fail "Form1 did not open"
icon_sizes() { xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | tr '\n' ' '; }
wanted="Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) "
has_icon() { [ "$(icon_sizes)" = "$wanted" ]; }
wait_for 10 has_icon || fail "Form1's icon: [$(icon_sizes)], not [$wanted]"
echo "Form1 carries the program's icon"
