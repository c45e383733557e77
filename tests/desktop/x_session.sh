# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-window tests: a scratch folder, an X server of the
# test's own with openbox, and the helpers to wait and to fail. Source it
# after setting `scratch`, then call require_tools and start_x_session.

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
}
trap cleanup EXIT

# Exits 77 (a skip) when one of the tools is not installed.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

fail() {
    echo "FAIL: $*"
    [ -f "$scratch/program.log" ] && sed 's/^/  program: /' "$scratch/program.log"
    import -window root "$scratch/failure.png" 2>/dev/null && echo "  screenshot: $scratch/failure.png"
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# A display of its own (Xvfb picks a free number and writes it to fd 3) at
# the screen size $1, with openbox managing the windows.
start_x_session() {
    rm -rf "$scratch"
    mkdir -p "$scratch"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$scratch/display" \
        >"$scratch/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for 20 test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
    export DISPLAY=":$(head -n1 "$scratch/display")"
    echo "display $DISPLAY"
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 20 wm_running || fail "openbox did not start"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The program's windows by caption: `window` holds the last one found.
window=""
find_window() { window="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)"; [ -n "$window" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
# Waits until the named window is shown and active, so keys go to it.
await() {
    wait_for 30 find_window "$1" || fail "$1 did not open"
    wait_for 30 is_active || fail "$1 did not become the active window"
    echo "$1 is active (window $window)"
}
keys() { xdotool key --delay 40 "$@"; }

gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
program_windows() { xdotool search --onlyvisible --class paraboloide 2>/dev/null | wc -l; }

# From the introduction to the first plot with the keyboard, the default
# values plotted as an ellipse. `plot_window` holds the plot window.
plot_window=""
walk_to_first_plot() {
    await Form1
    # The page has the focus first; Tab goes on to AVANTI.
    keys Tab Return
    await Form2
    # The scroll bar has the focus: nine steps right (Incr 0.71), then Tab to
    # the field and to "OK - continua".
    keys Right Right Right Right Right Right Right Right Right Tab Tab Return
    await Form3
    # From q, eight Tabs to "Ellisse o Circonferenza", the space bar chooses it,
    # and four more Tabs reach AVANTI (the figures are one stop).
    keys Tab Tab Tab Tab Tab Tab Tab Tab space Tab Tab Tab Tab Return
    await Form4
    plot_window="$window"
}

# After an ESCI: the program ends, and ends well.
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
await_program_end() {
    wait_for 20 program_ended || fail "ESCI did not end the program"
    local status=0
    wait "$program_pid" || status=$?
    [ $status -eq 0 ] || fail "the program ended with status $status"
}
