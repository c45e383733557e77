#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries the program opens only when a feature first needs them must
# not come back among those the loader maps at launch.
# Usage: libraries_at_launch.sh PROGRAM
set -euo pipefail
program="$1"
listed="$(ldd "$program")"
# A library every launch does map: without it in the list, ldd read nothing
# and the checks below would prove nothing.
grep -q 'libQt6Widgets\.so' <<<"$listed" || { echo "ldd lists no Qt: $listed"; exit 1; }
status=0
while IFS='|' read -r library when; do
    if grep -q "^[[:space:]]*$library" <<<"$listed"; then
        echo "$library is loaded at launch, though it is needed only $when"
        status=1
    fi
done <<'TABLE'
liblouis.so|for the first sheet in relief
libwayland-client.so|in a Wayland session
TABLE
exit "$status"
