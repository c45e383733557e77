#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the command given with a bus of its own standing in for the system bus (a nested
# gnome-shell asks it for logind), and ends that bus with the command. The bus stays in the
# caller's process group, so that ending the group ends it too.
address="$(mktemp)"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address" &
bus=$!
tries=0
while [ ! -s "$address" ] && [ $tries -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
DBUS_SYSTEM_BUS_ADDRESS="$(head -n1 "$address")"
export DBUS_SYSTEM_BUS_ADDRESS
rm -f "$address"
trap 'kill "$bus" 2>/dev/null' EXIT
trap 'exit 143' TERM
"$@"
