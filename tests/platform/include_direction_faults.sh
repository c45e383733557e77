#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include check on a copy of src/ with one fault planted at a time: each
# must fail, naming what is wrong; the copy as it is must pass.
set -u
checker="${1:?usage: include_direction_faults.sh CHECKER SRC_DIR}"
src="${2:?usage: include_direction_faults.sh CHECKER SRC_DIR}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0

# file to append to | line appended | words the failure must say
faults=(
    'platform/drawing/twips.h|#include "app/window_flow.h"|does not link app'
    'platform/drawing/twips.h|#include "../widgets/fonts.h"|not a relative path'
    'platform/access/spoken_bar.h|#include "platform/widgets/fonts.h"|does not link platform/widgets'
    'plot/core/surface_plot.cpp|#include <QString>|Qt in the Qt-free src/plot/core'
    'plot/window/form4.cpp|#include <wayland-client.h>|window-system header'
    'typesetting/page.cpp|#include "intro/formulas.h"|does not link intro'
    'intro/form1.cpp|#include "plot/window/form4.h"|does not link plot/window'
    'calibration/form2.cpp|#include "nowhere.h"|not a file of src/calibration'
    'parameters/form3.cpp|#include "widgets/fonts.h"|in no part'
    'calibration/CMakeLists.txt|target_link_libraries(calibration PUBLIC plot_core)|links [platform/access platform/drawing platform/widgets plot/core]'
    'newpart/thing.h|#pragma once|src/newpart has no row'
    'calibration/calibration.h|#include "form2.h"|form2 and calibration include each other'
)

run() { bash "$checker" "$scratch/src" 2>&1; }

cp -r "$src" "$scratch/src"
if ! out=$(run); then
    echo "FAIL: the check refuses src/ as it is:"
    echo "$out"
    status=1
fi
for fault in "${faults[@]}"; do
    IFS='|' read -r file line said <<<"$fault"
    rm -rf "$scratch/src"
    cp -r "$src" "$scratch/src"
    mkdir -p "$(dirname "$scratch/src/$file")"
    echo "$line" >>"$scratch/src/$file"
    if out=$(run); then
        echo "FAIL: $line in $file passes"
        status=1
    elif [[ "$out" != *"$said"* ]]; then
        echo "FAIL: $line in $file fails without saying \"$said\":"
        echo "$out"
        status=1
    fi
done
[ $status -eq 0 ] && echo "every planted fault fails the include check"
exit $status
