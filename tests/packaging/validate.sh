#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the desktop entry or the AppStream data as software centres and
# menus read them: any error, warning or hint fails.
#
# Usage: validate.sh desktop FILE | validate.sh metainfo FILE
set -uo pipefail
kind="$1"
file="$2"
case "$kind" in
    desktop) tool=desktop-file-validate ;;
    metainfo) tool=appstreamcli ;;
    *) echo "unknown kind $kind"; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
fi
if [ "$kind" = desktop ]; then
    # desktop-file-validate exits 0 after warnings and hints: its silence is the pass.
    report="$(desktop-file-validate "$file" 2>&1)"
    status=$?
    [ -n "$report" ] && echo "$report"
    [ $status -eq 0 ] && [ -z "$report" ]
else
    appstreamcli validate --no-net --strict --explain "$file"
fi
