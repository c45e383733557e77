#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on a desktop session of its own (Xvfb, openbox, a
# private session bus, the AT-SPI bus and registry) and reads it through
# AT-SPI with at_spi_reading.py, as a screen reader does.
#
# Usage: at_spi_reading.sh PROGRAM SCRATCH_DIR
# Exits 77 (a skip) when a tool is missing.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/a11y_session.sh"
a11y_enter_session 400 "$0" "$@"
program="$1"
scratch="$2"
if missing="$(a11y_missing_tool)"; then
    echo "SKIP: $missing is not installed"
    exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
mkdir -p "$XDG_CONFIG_HOME"

if ! a11y_start_session; then
    echo "FAIL: the session did not start"
    exit 1
fi
a11y_start_program "$program"
timeout --kill-after=5 300 /usr/bin/python3 "$here/at_spi_reading.py"
status=$?
if [ $status -ne 0 ]; then
    echo "FAIL: the reading ended with status $status"
    sed 's/^/  program: /' "$scratch/program.log" | tail -n 20
fi
if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "FAIL: the program ended during the reading"
    status=1
fi
exit $status
