#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program inside a Wayland compositor nested in Xvfb: weston,
# natively (Qt's wayland platform, the program's own choice in a Wayland
# session) or through XWayland, or sway natively. Walks the whole flow with
# the keyboard: AVANTI, the calibration, the parameters, a plot, RIPRENDI,
# AVANTI, "Cancella e riprendi", AVANTI, ESCI. Each window the flow shows
# must come to the front and take the keys (weston has no activation
# protocol and sway by default does not grant it: the program maps its
# window anew), the calibration figure and the plots must be drawn for the
# maximized window, and the plots must pile up until cleared.
#
# weston refuses to run as root: as root the compositor and the program run
# as the unprivileged user paraboloide-test, created when missing, from a
# copy of the program in a scratch folder of their own.
#
# In gnome-shell, mutter and KWin, which grant the program's activation requests, every window
# brought back must be granted (its line in the log) and none mapped anew; a message box must
# take Return, Escape and space after a click on its window, three boxes in a row.
# gnome-shell runs nested as on a desktop; where it cannot start here, bare mutter stands in
# for it, with a warning.
#
# KWin's XWayland raises on request: there too each window brought back must be raised.
#
# Usage: wayland_walk.sh PROGRAM SCRATCH_DIR native|xwayland|sway|gnome|mutter|kwin|kwin_xwayland
# Exits 77 (a skip) when the compositor, Xvfb or the X tools are not installed.
set -uo pipefail
program="$1"
scratch="$2"
mode="$3"

compositor_program=weston
[ "$mode" = sway ] && compositor_program=sway
[ "$mode" = mutter ] && compositor_program=mutter
if [ "$mode" = gnome ]; then
    compositor_program=gnome-shell
    if ! command -v gnome-shell >/dev/null; then
        echo "WARNING: gnome-shell is not installed: the walk runs in bare mutter instead"
        mode=mutter
        compositor_program=mutter
    fi
fi
[ "$mode" = kwin ] || [ "$mode" = kwin_xwayland ] && compositor_program=kwin_wayland
for tool in "$compositor_program" Xvfb xdotool dbus-run-session xwininfo import convert setpriv; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (the test command installs it)"
        exit 77
    fi
done

rm -rf "$scratch"
mkdir -p "$scratch"
# What the unprivileged user reads and writes; the build tree may sit in a
# folder only root can enter.
work="$(mktemp -d /tmp/paraboloide-wayland.XXXXXX)"
chmod 755 "$work"
log="$work/compositor.log"
xvfb_pid=""
compositor_pid=""
program_pid=""
alive() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }
# Ends the process $1, or with "group" its whole process group: TERM, then
# KILL if it is still there after ten seconds.
stop() {
    local pid="$1" target="$1"
    [ -n "$pid" ] || return 0
    [ "${2:-}" = group ] && target="-$1"
    kill -TERM -- "$target" 2>/dev/null || return 0
    local deadline=$((SECONDS + 10))
    while alive "$pid" && [ $SECONDS -lt $deadline ]; do
        sleep 0.1
    done
    kill -KILL -- "$target" 2>/dev/null
    wait "$pid" 2>/dev/null
}
# The program first, then the compositor with the clients it started
# (weston spins without end when its X server goes first), then the server.
cleanup() {
    stop "$program_pid"
    stop "$compositor_pid" group
    stop "$xvfb_pid"
    cp "$work"/*.log "$work"/*.png "$scratch"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log"
    [ -f "$log" ] && tail -n 20 "$log" | sed 's/^/  compositor: /'
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

if [ "$(id -u)" -eq 0 ]; then
    user=paraboloide-test
    if ! id "$user" >/dev/null 2>&1; then
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            "$user" || fail "cannot create the user $user"
    fi
    as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups --)
else
    user="$(id -un)"
    as_user=()
fi
mkdir -m 700 "$work/runtime" "$work/home"
chown "$user": "$work/runtime" "$work/home"
install -m 755 "$program" "$work/paraboloide"
# Under the sanitizers: the suppressions where the user can read them, and
# full stacks, without which a leak inside Qt's wayland plugin shows no frame
# that names it.
sanitizer_env=()
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
    install -m 644 "${BASH_REMATCH[1]}" "$work/lsan.supp"
    sanitizer_env+=(LSAN_OPTIONS="${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}")
fi
[ -n "${ASAN_OPTIONS:-}" ] && sanitizer_env+=(ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0")

# An X server of its own for the compositor's window: Xvfb picks a free number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

compositor=""
# The compositor's window on the X server (the first line matching $1 among
# the root's children), once its Wayland socket is there.
compositor_ready() {
    if [ -z "$socket" ]; then
        socket="$(find "$work/runtime" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1)"
        [ -n "$socket" ] || return 1
    fi
    compositor="$(xwininfo -root -children 2>/dev/null |
        awk -v name="$1" '/^ +0x/ && $0 ~ name { print $1; exit }')"
    [ -n "$compositor" ] && [ -S "$work/runtime/$socket" ]
}
if [ "$mode" = sway ]; then
    # sway's x11 backend passes the server's keyboard on in the same way. Its
    # windows are tabs: only the focused one shows, as a maximized window
    # would. By default sway leaves activation requests unanswered (it marks
    # the window urgent).
    {
        echo "workspace_layout tabbed"
        echo "focus_follows_mouse no"
        echo "xwayland disable"
    } >"$work/sway.config"
    chmod 644 "$work/sway.config"
    socket=""  # the first free wayland-N, in a runtime folder of its own
    setsid "${as_user[@]}" env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" WLR_BACKENDS=x11 \
        WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$work/sway.config" >"$log" 2>&1 &
    compositor_pid=$!
        # The only window on the server; it has no name.
    wait_for 30 compositor_ready . || fail "sway did not start"
elif [ "$mode" = gnome ] || [ "$mode" = mutter ] || [[ "$mode" == kwin* ]]; then
    socket="paraboloide-$$"
    if [ "$mode" = gnome ]; then
        # The shell asks the system bus for logind; a bus of the session's own stands in for it.
        install -m 755 "$(dirname "${BASH_SOURCE[0]}")/own_system_bus.sh" "$work/own-system-bus"
        compositor_cmd=("$work/own-system-bus" env MUTTER_DEBUG_DUMMY_MODE_SPECS=1200x900
            gnome-shell --wayland --nested --no-x11 --wayland-display="$socket")
        window_name='"gnome-shell"'
    elif [ "$mode" = mutter ]; then
        compositor_cmd=(env MUTTER_DEBUG_DUMMY_MODE_SPECS=1200x900 mutter --wayland --nested
            --no-x11 --wayland-display="$socket")
        window_name='"mutter"'
    else
        # Debian's binary carries file capabilities, which fail in a container; its platform
        # plugin loads only in a binary of that name.
        mkdir -m 755 "$work/kwin"
        install -m 755 "$(command -v kwin_wayland)" "$work/kwin/kwin_wayland"
        compositor_cmd=("$work/kwin/kwin_wayland" --x11-display "$DISPLAY" --width 1200
            --height 900 --socket "$socket" --no-lockscreen)
        if [ "$mode" = kwin_xwayland ]; then
            # KWin tells the programs it starts where its XWayland is.
            printf '#!/bin/sh\necho "$DISPLAY" >"%s/runtime/xdisplay"\n' "$work" >"$work/tell-display"
            chmod 755 "$work/tell-display"
            compositor_cmd+=(--xwayland "$work/tell-display")
        fi
        window_name='"KDE Wayland Compositor'
    fi
    start_compositor() {
        setsid "${as_user[@]}" env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
            dbus-run-session -- "${compositor_cmd[@]}" >"$log" 2>&1 &
        compositor_pid=$!
    }
    # Ready, or gone: on a loaded machine KWin and the shell take well over 30 s to come up,
    # while one that failed is gone at once.
    ready_or_gone() { compositor_ready "$window_name" || ! alive "$compositor_pid"; }
    # One that is gone at once, with nothing in its log, was ended from outside
    # (seen once in a loaded parallel run): it gets one more start, said aloud.
    start_once_more_if_gone() {
        wait_for 180 ready_or_gone
        if ! compositor_ready "$window_name" && ! alive "$compositor_pid"; then
            echo "WARNING: the compositor ended at start; starting it once more"
            tail -n 20 "$log" | sed 's/^/  compositor: /'
            rm -f "$work/runtime/$socket" "$work/runtime/$socket.lock"
            start_compositor
            wait_for 180 ready_or_gone
        fi
    }
    start_compositor
    start_once_more_if_gone
    if [ "$mode" = gnome ] && ! compositor_ready "$window_name"; then
        echo "WARNING: gnome-shell did not start here: the walk runs in bare mutter instead"
        tail -n 20 "$log" | sed 's/^/  gnome-shell: /'
        stop "$compositor_pid" group
        rm -f "$work/runtime/$socket" "$work/runtime/$socket.lock"
        mode=mutter
        compositor_cmd=(env MUTTER_DEBUG_DUMMY_MODE_SPECS=1200x900 mutter --wayland --nested
            --no-x11 --wayland-display="$socket")
        window_name='"mutter"'
        start_compositor
        start_once_more_if_gone
    fi
    compositor_ready "$window_name" || fail "$mode did not start"
else
    # weston in a 1200x900 window of that server; its x11 backend passes the
    # server's keyboard on to the focused Wayland client.
    socket="paraboloide-$$"
    weston_args=(--backend=x11-backend.so --width=1200 --height=900 --socket="$socket"
        --idle-time=0)
    [ "$mode" = xwayland ] && weston_args+=(--xwayland)
    setsid "${as_user[@]}" env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        weston "${weston_args[@]}" >"$log" 2>&1 &
    compositor_pid=$!
    wait_for 30 compositor_ready '"Weston Compositor' || fail "weston did not start"
fi
echo "compositor on $DISPLAY, window $compositor, mode $mode"

platform_env=(-u QT_QPA_PLATFORM -u DISPLAY)
if [ "$mode" = kwin_xwayland ]; then
    xdisplay() { cat "$work/runtime/xdisplay" 2>/dev/null; }
    has_xdisplay() { [ -n "$(xdisplay)" ]; }
    wait_for 30 has_xdisplay || fail "KWin started no XWayland"
    platform_env=(QT_QPA_PLATFORM=xcb DISPLAY="$(xdisplay | head -n1)")
elif [ "$mode" = xwayland ]; then
    xdisplay() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log"; }
    has_xdisplay() { [ -n "$(xdisplay)" ]; }
    wait_for 20 has_xdisplay || fail "weston started no XWayland"
    platform_env=(QT_QPA_PLATFORM=xcb DISPLAY="$(xdisplay | head -n1)")
fi

# The program in Italian; on its own it chooses the wayland platform in a
# Wayland session. Its debug log names each activation work it runs.
# No session bus: the program would start one of its own that outlives it.
"${as_user[@]}" env "${platform_env[@]}" "${sanitizer_env[@]}" HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    WAYLAND_DISPLAY="$socket" LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
    QT_LOGGING_RULES="paraboloide.*.debug=true" \
    "$work/paraboloide" >"$work/program.log" 2>&1 &
program_pid=$!

want_platform=wayland
[[ "$mode" == *xwayland ]] && want_platform=xcb
on_platform() { grep -q "window system \"$want_platform\"" "$work/program.log"; }
wait_for 30 on_platform || fail "the program did not start on the $want_platform platform"

xdotool windowfocus "$compositor" 2>/dev/null
xdotool mousemove --window "$compositor" 600 450
# Where the compositor grants activations, the pointer waits off the program's windows, so
# that the program's very first input is the walk's first key, with no motion before it.
case "$mode" in
    gnome | mutter | kwin) xdotool mousemove --window "$compositor" 1150 850 ;;
esac

# The names of the windows whose activation work has run, in order.
activations() {
    sed -n 's/.*activation work of "\(Form[1-4]\)".*/\1/p' "$work/program.log" | tr '\n' ' '
}
expected=""
# How many times a window already shown was brought back.
bring_backs=0
# Waits until the activation work of window $1 has run, next after the others.
await() {
    [[ " $expected" == *" $1 "* ]] && bring_backs=$((bring_backs + 1))
    expected+="$1 "
    local want="$expected"
    arrived() { [ "${#want}" -le "$(activations | wc -c)" ]; }
    wait_for 30 arrived || fail "expected the activations $want, got $(activations)"
    [ "$(activations)" = "$want" ] || fail "expected the activations $want, got $(activations)"
    echo "$1 active: $(activations)"
}
keys() { xdotool key --delay 60 "$@"; }

shot="$work/shot.png"
take_shot() { import -window "$compositor" "$shot" 2>/dev/null; }
# Pixels of the colour $1 in the last screenshot.
count() {
    convert "$shot" -format %c histogram:info:- |
        awk -v want="$1 " '$0 ~ want { sub(":", "", $1); n += $1 } END { print n + 0 }'
}
# "width height x y" of the pixels of the colour $1 in the last screenshot.
extent() {
    convert "$shot" +transparent "$1" -trim -format '%w %h %X %Y' info: 2>/dev/null
}
geometry="$(xwininfo -id "$compositor")"
width="$(sed -n 's/.*Width: *//p' <<<"$geometry")"
height="$(sed -n 's/.*Height: *//p' <<<"$geometry")"

# The parameter window in front: the grey of its explanatory panel, no plot.
form3_in_front() {
    take_shot && [ "$(count '#ECECEC')" -gt 20000 ] && [ "$(count '#000080')" -eq 0 ] &&
        [ "$(count '#008000')" -eq 0 ] && [ "$(count '#008080')" -eq 0 ]
}
# The calibration circle (dark red) as tall as the maximized window allows.
form2_figure_spans() {
    local w h x y
    take_shot || return 1
    read -r w h x y <<<"$(extent '#800000')"
    [ -n "$h" ] && [ "$h" -gt $((height * 3 / 4)) ]
}
# The plot window in front with a plot in colour $1 centred in the maximized
# window, not in the corner of its design size.
plotted_in() {
    local w h x y
    take_shot || return 1
    [ "$(count "$1")" -gt 2000 ] && [ "$(count '#FF0000')" -gt 300 ] || return 1
    read -r w h x y <<<"$(extent "$1")"
    [ $((x + w / 2)) -gt $((width * 2 / 5)) ] && [ $((y + h / 2)) -gt $((height * 3 / 10)) ]
}

# The shell opens on its overview; Escape leaves it for the program's window, once that is
# there (before, the overview stays).
if [ "$mode" = gnome ]; then
    form1_shown() { grep -q 'activation work of "Form1"' "$work/program.log"; }
    for attempt in 1 2 3 4 5 6; do
        xdotool key Escape
        wait_for 5 form1_shown && break
    done
fi
await Form1
# The page has the focus first; Tab goes on to AVANTI. The first keys can be
# lost while XWayland, started for the program, loads its keymap: on the
# introduction window trying again is harmless, since Tab only moves between
# the page and AVANTI and Return acts on AVANTI alone.
reached_form2() { [ "$(activations)" = "Form1 Form2 " ]; }
for attempt in 1 2 3 4; do
    keys Tab Return
    wait_for 10 reached_form2 && break
    echo "no calibration window after Tab Return (attempt $attempt)"
done
await Form2
wait_for 20 form2_figure_spans || fail "the calibration figure is $(extent '#800000'), the window ${width}x${height}"
echo "calibration figure (w h x y): $(extent '#800000')"
grants=""
[ "$mode" = gnome ] || [ "$mode" = mutter ] || [ "$mode" = kwin ] && grants=yes
# KWin's X11 window manager raises on request: through it no window is mapped anew either.
raises=""
[ -n "$grants" ] || [ "$mode" = kwin_xwayland ] && raises=yes
box_lines() { grep -c "message box $1" "$work/program.log"; }
if [ -n "$grants" ]; then
    # The program's own pointer and keyboard were there before its first window: the very first
    # press already can vouch for an activation (logged just before the press itself).
    first_press_vouched() {
        awk '/can vouch for an activation/ { held = 1 } /pressed in/ { exit !held }' \
            "$work/program.log"
    }
    first_press_vouched || fail "the program did not hold its very first press for its requests"
    # "OK - continua" with the bar untouched opens "Impostare la risoluzione SCHERMO"; a click
    # on the calibration window, held as a person's is, must leave the keyboard to the box (or
    # the program brings it back): the key closes it, and the focus is on "OK - continua"
    # again, which opens the next box.
    open_keys=(Tab Tab Return)
    for key in Return Escape space; do
        opened="$(box_lines open)"
        more_open() { [ "$(box_lines open)" -gt "$opened" ]; }
        keys "${open_keys[@]}"
        wait_for 10 more_open || fail "no message box after \"OK - continua\""
        open_keys=(Return)
        sleep 0.5
        xdotool mousemove --window "$compositor" $((width * 3 / 4)) $((height * 3 / 4)) \
            mousedown 1 sleep 0.03 mouseup 1
        sleep 0.5
        closed="$(box_lines closed)"
        more_closed() { [ "$(box_lines closed)" -gt "$closed" ]; }
        keys "$key"
        wait_for 10 more_closed ||
            fail "the message box did not take $key after a click on its window"
        echo "the message box took $key after a click on the calibration window"
    done
    # Back to the bar.
    keys shift+Tab shift+Tab
fi
# Nine steps right on the bar, then Tab to the field and to "OK - continua".
keys Right Right Right Right Right Right Right Right Right Tab Tab Return
await Form3
wait_for 20 form3_in_front || fail "the parameter window is not in front"
# Eight Tabs to "Ellisse o Circonferenza", space, four Tabs to AVANTI.
keys Tab Tab Tab Tab Tab Tab Tab Tab space Tab Tab Tab Tab Return
await Form4
wait_for 20 plotted_in '#000080' || fail "no first plot in navy filling the window: $(extent '#000080')"
echo "first plot (w h x y): $(extent '#000080')"

# ESCI has the focus: two Tabs to RIPRENDI.
keys Tab Tab Return
await Form3
wait_for 20 form3_in_front || fail "RIPRENDI left the parameter window behind"
# AVANTI kept the focus.
keys Return
await Form4
wait_for 20 plotted_in '#008000' || fail "the second plot (green) is not in front"
echo "second plot piled on the first: $(count '#008000') green pixels"

# RIPRENDI kept the focus: one Tab back to "Cancella e riprendi".
keys shift+Tab Return
await Form3
wait_for 20 form3_in_front || fail "\"Cancella e riprendi\" left the parameter window behind"
keys Return
await Form4
wait_for 20 plotted_in '#008080' || fail "the plot after clearing (teal) is not in front"
take_shot
[ "$(count '#000080')" -eq 0 ] && [ "$(count '#008000')" -eq 0 ] ||
    fail "\"Cancella e riprendi\" left the earlier plots"
echo "after clearing, one plot: $(count '#008080') teal pixels"

if [ -n "$grants" ]; then
    # With the mouse: RIPRENDI, 48 pixels below the top of the client area (its top edge is the
    # first pixel of the buttons' border grey down the column 70), then AVANTI with the keyboard.
    take_shot
    edge="$(convert "$shot" -crop 1x300+70+0 txt:- |
        awk 'NR > 1 && $3 == "#ABABAB" { sub(/^0,/, "", $1); print $1 + 0; exit }')"
    [ -n "$edge" ] || fail "RIPRENDI not found on the plot window"
    xdotool mousemove --window "$compositor" 120 $((edge + 20))
    sleep 0.3
    xdotool click 1
    await Form3
    wait_for 20 form3_in_front || fail "a click on RIPRENDI left the parameter window behind"
    keys Return
    await Form4
    # The click gave RIPRENDI the focus: one Tab back to "Cancella e riprendi".
    keys shift+Tab
fi
# "Cancella e riprendi" kept the focus: one Tab back to ESCI.
keys shift+Tab Return
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for 20 ended || fail "ESCI did not end the program"
wait "$program_pid"
status=$?
[ $status -eq 0 ] || fail "the program ended with status $status"
[ "$(activations)" = "$expected" ] || fail "extra activations: $(activations)"
if [ -n "$raises" ]; then
    ! grep -q "anew" "$work/program.log" || fail "a window was mapped anew in $mode, which brings windows up on request"
    granted="$(grep -cE '"Form[1-4]" (activated by the compositor|raised by the window manager)' "$work/program.log")"
    [ "$granted" -ge "$bring_backs" ] ||
        fail "$granted of $bring_backs windows brought back were granted in $mode"
    echo "$granted of $bring_backs windows brought back granted"
fi
echo "every window came to the front in turn ($mode), and ESCI ended the program"
