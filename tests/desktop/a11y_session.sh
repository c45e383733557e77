# SPDX-License-Identifier: GPL-3.0-or-later
# A desktop session of its own for reading the program the way assistive
# technology does: an X server picked by Xvfb, openbox, and an AT-SPI bus
# with its registry on a private session bus. Sourced by the scripts that
# need it: they call a11y_enter_session first, then set `scratch`; every
# process started here ends with the script.

a11y_pids=()
a11y_cleanup() {
    local pid
    for pid in "${a11y_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${a11y_pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    a11y_pids=()
}
trap a11y_cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# Runs the calling script again inside a session bus of its own, at most $1
# seconds; the rest are the script and its arguments. Returns at once when
# already inside. The runtime folder, where the session bus, the AT-SPI bus,
# speech-dispatcher and Orca put their sockets, is a short private folder
# under the system's temporary folder, gone at the end: a socket's path
# holds at most 107 bytes, and the build folder may lie deep.
a11y_enter_session() {
    if [ -n "${PARABOLOIDE_A11Y_RUNTIME:-}" ]; then
        export XDG_RUNTIME_DIR="$PARABOLOIDE_A11Y_RUNTIME"
        return 0
    fi
    local seconds="$1" parent="${TMPDIR:-/tmp}"
    shift
    if ! command -v dbus-run-session >/dev/null; then
        echo "SKIP: dbus-run-session is not installed"
        exit 77
    fi
    # The sockets lie up to 60 bytes below the parent.
    [ ${#parent} -le 40 ] || parent=/tmp
    a11y_runtime="$(mktemp -d "$parent/paraboloide-a11y.XXXXXX")" || exit 1
    trap 'rm -rf "$a11y_runtime"' EXIT
    cat >"$a11y_runtime/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$a11y_runtime</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    # The services the bus starts use the folder as well.
    env PARABOLOIDE_A11Y_RUNTIME="$a11y_runtime" XDG_RUNTIME_DIR="$a11y_runtime" \
        timeout --kill-after=10 "$seconds" dbus-run-session --config-file="$a11y_runtime/session.conf" -- "$@"
    exit $?
}

# The tools a session needs; prints the first one missing.
a11y_missing_tool() {
    local tool
    for tool in Xvfb openbox xdotool xprop dbus-send /usr/libexec/at-spi-bus-launcher \
        /usr/libexec/at-spi2-registryd /usr/bin/python3; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool"
            return 0
        fi
    done
    if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        echo "python3-pyatspi"
        return 0
    fi
    return 1
}

# Asks whether the launcher owns its name: a call to the name itself would
# have the session bus start a launcher of its own.
a11y_bus_ready() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

a11y_registry_ready() {
    local address
    address="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')"
    [ -n "$address" ] || return 1
    dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}

# Starts Xvfb, openbox and the AT-SPI bus; exports DISPLAY. Returns 1 with
# a message when one of them does not come up.
a11y_start_session() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" \
        >"$scratch/xvfb.log" 2>&1 &
    a11y_pids+=($!)
    if ! wait_for 20 test -s "$scratch/display"; then
        echo "Xvfb did not start: $(cat "$scratch/xvfb.log")"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$scratch/display")"

    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    a11y_pids+=($!)
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    if ! wait_for 20 wm_running; then
        echo "openbox did not start"
        return 1
    fi

    # The launcher owns org.a11y.Bus on the session bus and runs the
    # accessibility bus; the registry is started on that bus beside it.
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi-bus.log" 2>&1 &
    a11y_pids+=($!)
    if ! wait_for 20 a11y_bus_ready; then
        echo "the AT-SPI bus did not start: $(cat "$scratch/at-spi-bus.log")"
        return 1
    fi
    # The registry as a process of this session, before anything asks the
    # bus to start one.
    /usr/libexec/at-spi2-registryd >"$scratch/at-spi-registry.log" 2>&1 &
    a11y_pids+=($!)
    if ! wait_for 20 a11y_registry_ready; then
        echo "the AT-SPI registry did not start"
        return 1
    fi
    # Tell toolkits that assistive technology is running.
    dbus-send --session --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:IsEnabled variant:boolean:true 2>/dev/null
    return 0
}

# Starts the real program on X11 in Italian, with Qt's AT-SPI bridge on.
a11y_start_program() {
    env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 LANGUAGE=it "$@" >"$scratch/program.log" 2>&1 &
    program_pid=$!
    a11y_pids+=($program_pid)
}
