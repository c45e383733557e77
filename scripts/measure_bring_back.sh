#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times bringing a window back in a Wayland compositor nested in Xvfb: from the user's press
# (a click on RIPRENDI or on the parameter window's AVANTI, or Return on them) to the activation
# work of the window brought back, both read from the program's flow log on one clock. Prints
# the median and each figure, for the mouse and for the keyboard, and the number of new maps;
# then, where the program asks the compositor itself, the medians of each stage: the press to
# the token's request, the request to the activation sent, that to the activation work, and
# the work to the window's first paint.
#
# Usage: measure_bring_back.sh PROGRAM gnome|mutter|kwin|kwin-xwayland|weston|weston-xwayland|sway [ROUNDS]
# Run as root: the compositors run as root in a scratch folder of their own (weston refuses to,
# so there it runs as the user paraboloide-test as the real-window tests do).
set -uo pipefail
program="$(realpath "$1")"
compositor="$2"
rounds="${3:-8}"
work="$(mktemp -d /tmp/paraboloide-timing.XXXXXX)"
chmod 755 "$work"
mkdir -m 700 "$work/runtime"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill -TERM -- "-${pids[i]}" 2>/dev/null || kill -TERM "${pids[i]}" 2>/dev/null
        sleep 0.5
        kill -KILL -- "-${pids[i]}" 2>/dev/null
    done
    [ -n "${KEEP:-}" ] && cp -r "$work" "$KEEP"
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../tests/desktop/wait_for.sh"

as_user=()
user=root
if [[ "$compositor" == weston* || "$compositor" == sway ]]; then
    user=paraboloide-test
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --home-dir /nonexistent \
        --shell /usr/sbin/nologin "$user"
    as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups --)
    chown "$user": "$work/runtime"
fi
install -m 755 "$program" "$work/paraboloide"

setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 20 test -s "$work/display" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
socket="timing-$$"
env_run=(env XDG_RUNTIME_DIR="$work/runtime" HOME="$work")
case "$compositor" in
    gnome)
        # The shell asks the system bus for logind; a bus of its own stands in for it.
        install -m 755 "$(dirname "${BASH_SOURCE[0]}")/../tests/desktop/own_system_bus.sh" \
            "$work/own-system-bus"
        setsid "${env_run[@]}" MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1000 dbus-run-session -- \
            "$work/own-system-bus" gnome-shell --wayland --nested --no-x11 \
            --wayland-display="$socket" >"$work/comp.log" 2>&1 &
        ;;
    mutter)
        setsid "${env_run[@]}" MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1000 dbus-run-session -- \
            mutter --wayland --nested --no-x11 --wayland-display="$socket" >"$work/comp.log" 2>&1 &
        ;;
    kwin | kwin-xwayland)
        # Debian's binary carries file capabilities, which fail in a container; its platform
        # plugin only loads in a binary of that name.
        mkdir "$work/kwin" && cp /usr/bin/kwin_wayland "$work/kwin/kwin_wayland"
        xwayland=()
        if [ "$compositor" = kwin-xwayland ]; then
            # KWin tells the programs it starts where its XWayland is.
            printf '#!/bin/sh\necho "$DISPLAY" >"%s/xdisplay"\n' "$work" >"$work/tell-display"
            chmod 755 "$work/tell-display"
            xwayland=(--xwayland "$work/tell-display")
        fi
        setsid "${env_run[@]}" dbus-run-session -- "$work/kwin/kwin_wayland" --x11-display "$DISPLAY" \
            --width 1280 --height 1000 --socket "$socket" --no-lockscreen "${xwayland[@]}" \
            >"$work/comp.log" 2>&1 &
        ;;
    weston | weston-xwayland)
        xwayland=()
        [ "$compositor" = weston-xwayland ] && xwayland=(--xwayland)
        setsid "${as_user[@]}" "${env_run[@]}" weston --backend=x11-backend.so --width=1280 \
            --height=1000 --socket="$socket" --idle-time=0 "${xwayland[@]}" >"$work/comp.log" 2>&1 &
        ;;
    sway)
        printf 'workspace_layout tabbed\nfocus_follows_mouse no\nxwayland disable\n' >"$work/sway.config"
        chmod 644 "$work/sway.config"
        setsid "${as_user[@]}" "${env_run[@]}" WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 \
            WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.config" >"$work/comp.log" 2>&1 &
        ;;
    *) echo "unknown compositor $compositor"; exit 2 ;;
esac
pids+=($!)
if [ "$compositor" = sway ]; then
    found_socket() { socket="$(find "$work/runtime" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1)"; [ -n "$socket" ]; }
    wait_for 30 found_socket || { echo "sway did not start"; exit 1; }
fi
wait_for 120 test -S "$work/runtime/$socket" || { echo "$compositor did not start"; tail "$work/comp.log"; exit 1; }
window=""
compositor_window() {
    window="$(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ && !/has no name/ || /^ +0x.*\+0\+0 *\+0\+0/ { print $1; exit }')"
    [ -n "$window" ]
}
wait_for 30 compositor_window || { echo "no compositor window"; exit 1; }

platform_env=(QT_QPA_PLATFORM=wayland)
if [[ "$compositor" == *xwayland ]]; then
    xdisplay() {
        if [ -s "$work/xdisplay" ]; then
            cat "$work/xdisplay"
        else
            sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/comp.log" | head -n1
        fi
    }
    has_xdisplay() { [ -n "$(xdisplay)" ]; }
    wait_for 30 has_xdisplay || { echo "no XWayland"; exit 1; }
    # XWayland loads its keymap when the first client comes.
    sleep 2
    platform_env=(QT_QPA_PLATFORM=xcb DISPLAY="$(xdisplay)")
fi
log="$work/program.log"
"${as_user[@]}" env "${env_run[@]}" "${platform_env[@]}" WAYLAND_DISPLAY="$socket" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
    QT_LOGGING_RULES="paraboloide.*.debug=true" \
    QT_MESSAGE_PATTERN="%{time process} %{category} %{message}" \
    "$work/paraboloide" >"$log" 2>&1 &
pids+=($!)
works() { grep -c "activation work of" "$log"; }
await_works() { local want="$1"; reached() { [ "$(works)" -ge "$want" ]; }; wait_for 10 reached; }
if [ "$compositor" = gnome ]; then
    # The shell opens on its overview; Escape, once the first window is there, leaves it.
    xdotool windowfocus "$window" 2>/dev/null
    xdotool mousemove 640 500
    for attempt in 1 2 3 4 5 6; do
        xdotool key Escape
        await_works 1 && break
    done
fi
await_works 1 || { echo "the program did not start"; cat "$log"; exit 1; }
xdotool windowfocus "$window" 2>/dev/null
xdotool mousemove 640 500
keys() { xdotool key --delay 60 "$@"; }
keys Tab Return && await_works 2
keys Right Right Right Right Right Right Right Right Right Tab Tab Return && await_works 3
keys Tab Tab Tab Tab Tab Tab Tab Tab space Tab Tab Tab Tab Return && await_works 4
sleep 1

# Where the client area begins below the panel and the title bar: RIPRENDI's top edge, the first
# pixel of the buttons' border grey down the column 70 of the plot window, 48 pixels into it.
import -window "$window" "$work/shot.png"
edge="$(convert "$work/shot.png" -crop 1x300+70+0 txt:- |
    awk 'NR > 1 && $3 == "#ABABAB" { sub(/^0,/, "", $1); print $1 + 0; exit }')"
top=$((${edge:-48} - 48))
origin=(0 0)
riprendi=($((120 + origin[0])) $((68 + top)))
avanti=($((568 + origin[0])) $((328 + top)))
echo "client area from y=$top; RIPRENDI at ${riprendi[*]}, AVANTI at ${avanti[*]}"

click() { xdotool mousemove "$1" "$2" && sleep 0.3 && xdotool click 1; }
# Runs "$@" and waits for one more activation work.
bring() {
    local want=$(($(works) + 1))
    "$@"
    await_works "$want" || echo "no activation after $*"
    sleep 0.7
}
# The keyboard first: ESCI has the focus, two Tabs to RIPRENDI; then each window's button
# keeps the focus.
keys Tab Tab
for ((r = 0; r < rounds; r++)); do
    bring keys Return
done
# An even number of rounds leaves the plot window in front. The compositor learns where the
# pointer is: a click on the plot window's empty part.
[ $((rounds % 2)) -eq 1 ] && bring keys Return
xdotool mousemove 900 800 && sleep 0.3 && xdotool click 1 && sleep 0.3 && xdotool click 1
for ((r = 0; r < rounds; r++)); do
    bring click "${riprendi[@]}"
    bring click "${avanti[@]}"
done
sleep 1
python3 - "$log" "$compositor" <<'PY'
import re, statistics, sys
lines = open(sys.argv[1]).read().splitlines()
press = None
works = 0
figures = {"mouse": [], "keyboard": []}
# For each bring-back: the press, the token asked, the activation sent, the work, the paint.
stages = {"mouse": [], "keyboard": []}
current = None
asked = sent = None
for line in lines:
    m = re.match(r"\s*([\d.]+) (\S+) (.*)", line)
    if not m:
        continue
    t, category, message = float(m.group(1)), m.group(2), m.group(3)
    if category == "paraboloide.flow.input":
        press = (t, "mouse" if message.startswith("button") else "keyboard", message.split()[-1])
        asked = sent = None
    elif message.startswith("asking a token"):
        if press is not None and asked is None:
            asked = t
    elif message.startswith("activating"):
        sent = t
    elif "activation work of" in message:
        current = None
        works += 1
        window = re.search(r'"(Form\d)"', message).group(1)
        # The first four show each window for the first time.
        if works > 4 and press is not None and '"%s"' % window != press[2]:
            figures[press[1]].append((t - press[0]) * 1000)
            if sent is not None:
                # A program that does not log its token request: the press to the activation
                # sent is the second stage whole; one that does not log its paint, no fourth.
                a = asked if asked is not None else press[0]
                current = [(a - press[0]) * 1000, (sent - a) * 1000, (t - sent) * 1000, None]
                stages[press[1]].append(current)
        press = None
    elif message.startswith("first paint of") and current is not None:
        current[3] = (t - work) * 1000
        current = None
    if "activation work of" in message:
        work = t
remaps = sum("anew" in l for l in lines)
print(f"{sys.argv[2]}: new maps {remaps}")
for part, values in figures.items():
    if values:
        print(f"  {part}: median {statistics.median(values):.0f} ms over {len(values)}: "
              + " ".join(f"{v:.0f}" for v in values))
names = ("press to token asked", "token asked to activation sent",
         "activation sent to activation work", "activation work to first paint")
for part, rows in stages.items():
    if rows:
        medians = []
        for i, name in enumerate(names):
            values = [r[i] for r in rows if r[i] is not None]
            medians.append(f"{name} {statistics.median(values):.1f} ms" if values else f"{name} -")
        print(f"  {part}, medians over {len(rows)}: " + "; ".join(medians))
PY
