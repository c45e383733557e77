#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The PNG icons kept in git are the SVG as it is now: renders it again and
# compares every size pixel by pixel, allowing for renderer versions.
#
# Usage: icons_test.sh SCRATCH_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
icons="$here/../../packaging/icons"
scratch="$1"
for tool in rsvg-convert compare identify; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
rm -rf "$scratch"
"$icons/render-icons.sh" "$scratch"
failures=0
for size in 16 32 48 64 128 256; do
    kept="$icons/${size}x${size}.png"
    fresh="$scratch/${size}x${size}.png"
    if [ "$(identify -format '%wx%h' "$kept")" != "${size}x${size}" ]; then
        echo "FAIL: $kept is $(identify -format '%wx%h' "$kept")"
        failures=$((failures + 1))
        continue
    fi
    # Count the pixels that differ by more than a rounding step of antialiasing.
    differing="$(compare -metric AE -fuzz 3% "$kept" "$fresh" null: 2>&1 || true)"
    echo "${size}x${size}: $differing differing pixels"
    if [ "$differing" != 0 ]; then
        echo "FAIL: ${size}x${size}.png is out of date; run packaging/icons/render-icons.sh"
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ]
