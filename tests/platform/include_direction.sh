#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every folder of src/ includes only what its library links: each include
# names a file of its own folder or of a part it may use, never through
# "../"; the Qt-free parts include no Qt; only the window-system parts include
# Wayland, xcb or Qt's private platform headers; and no two files of a folder
# include each other. The table below is checked against the folders'
# CMakeLists.txt, so it cannot drift from the link lines.
set -u
src="${1:?usage: include_direction.sh SRC_DIR}"
status=0
complain() {
    echo "FAIL: $*"
    status=1
}

# One row per folder of src/ that holds sources:
#   folder  Qt (no: Qt-free)  window system (yes: may include its headers)
#   and the parts its CMakeLists.txt links directly (what those link
#   publicly comes with them).
table=(
    "platform/drawing  no  no  -"
    "platform/numbers  no  no  -"
    "platform/picture  yes no  platform/drawing"
    "platform/widgets  yes no  platform/drawing platform/numbers"
    "platform/windowing yes yes -"
    "platform/access   yes no  -"
    "typesetting       yes no  platform/widgets platform/access"
    "calibration       yes no  platform/drawing platform/widgets platform/access"
    "parameters        yes no  typesetting platform/widgets"
    "intro             yes no  typesetting platform/widgets"
    "plot/core         no  no  platform/drawing"
    "plot/tactile      no  no  plot/core"
    "plot/window       yes no  plot/core plot/tactile calibration parameters platform/widgets platform/access platform/picture platform/windowing"
    "app               yes no  intro calibration parameters plot/window platform/access platform/windowing"
    "web               no  no  platform/drawing platform/numbers plot/core calibration"
)

declare -A qt native links
parts=()
for row in "${table[@]}"; do
    read -r part usesQt window used <<<"$row"
    parts+=("$part")
    qt[$part]=$usesQt
    native[$part]=$window
    links[$part]="${used/#-/}"
done

# Folders of src/ with sources, each with its row.
while read -r folder; do
    [ -n "${qt[$folder]+set}" ] || complain "src/$folder has no row in the table"
done < <(cd "$src" && find . -name '*.cpp' -o -name '*.h' | sed -E 's|^\./||; s|/[^/]+$||' | sort -u)

# The libraries each folder defines, and the parts each folder links.
declare -A partOfTarget
flat() { tr '\n' ' ' <"$src/$1/CMakeLists.txt"; }
for part in "${parts[@]}"; do
    [ -f "$src/$part/CMakeLists.txt" ] || {
        complain "no src/$part/CMakeLists.txt"
        continue
    }
    for target in $(flat "$part" | grep -oE '(qt_)?add_library\( *[A-Za-z_0-9]+' | sed -E 's/.*\( *//'); do
        partOfTarget[$target]=$part
    done
done
for part in "${parts[@]}"; do
    [ -f "$src/$part/CMakeLists.txt" ] || continue
    linked=$(flat "$part" | grep -oE 'target_link_libraries\([^)]*\)' | tr ' ()' '\n\n\n' |
        while read -r word; do
            [ -n "$word" ] || continue
            target="${partOfTarget[$word]:-}"
            [ -n "$target" ] && [ "$target" != "$part" ] && echo "$target"
        done | sort -u | tr '\n' ' ')
    wanted=$(tr ' ' '\n' <<<"${links[$part]}" | grep . | sort -u | tr '\n' ' ')
    [ "$linked" = "$wanted" ] || complain "src/$part links [${linked% }], its row says [${wanted% }]"
done

# What a part may include: itself and, through the links, everything below.
declare -A reach
reachOf() {
    local part=$1 used
    if [ -z "${reach[$part]+set}" ]; then
        reach[$part]="$part"
        for used in ${links[$part]:-}; do
            reach[$part]+=" $(reachOf "$used")"
        done
    fi
    echo "${reach[$part]}"
}
# The part an include names, in `used`: the longest part its path starts with.
partNamed() {
    local path=$1 part
    used=""
    for part in "${parts[@]}"; do
        case "$path" in "$part"/*) [ ${#part} -gt ${#used} ] && used=$part ;; esac
    done
}

for part in "${parts[@]}"; do
    folder="$src/$part"
    [ -d "$folder" ] || {
        complain "no folder src/$part"
        continue
    }
    allowed=" $(reachOf "$part") "
    while IFS=: read -r file line include; do
        where="${file#"$src"/}:$line"
        path="${include#\#include \"}"
        path="${path%%\"*}"
        case "$path" in
        *../* | ./*) complain "$where includes \"$path\": name the part, not a relative path" ;;
        *.moc | *-protocol.h) ;;  # made by the build
        */*)
            partNamed "$path"
            if [ -z "$used" ]; then
                complain "$where includes \"$path\", which is in no part"
            elif [[ "$allowed" != *" $used "* ]]; then
                complain "$where includes \"$path\": src/$part does not link $used"
            elif [ ! -f "$src/$path" ]; then
                complain "$where includes \"$path\", which does not exist"
            fi
            ;;
        *) [ -f "$folder/$path" ] || complain "$where includes \"$path\", not a file of src/$part" ;;
        esac
    done < <(grep -nE '^#include "' "$folder"/*.cpp "$folder"/*.h 2>/dev/null)

    if [ "${qt[$part]}" = no ]; then
        grep -nE '^#include <(Q|q)' "$folder"/*.cpp "$folder"/*.h 2>/dev/null |
            while IFS= read -r hit; do echo "FAIL: ${hit#"$src"/}: Qt in the Qt-free src/$part"; done |
            grep . && status=1
    fi
    if [ "${native[$part]}" = no ]; then
        grep -nE '^#include <(wayland-|xcb/|qpa/|private/|X11/)' "$folder"/*.cpp "$folder"/*.h 2>/dev/null |
            while IFS= read -r hit; do echo "FAIL: ${hit#"$src"/}: window-system header outside its parts"; done |
            grep . && status=1
    fi

    # Two files of the folder that include each other's headers.
    for file in "$folder"/*.cpp "$folder"/*.h; do
        [ -f "$file" ] || continue
        stem="$(basename "${file%.*}")"
        for header in $(grep -ohE '^#include "[a-z_0-9]+\.h"' "$file" | sed -E 's/#include "(.*)\.h"/\1/'); do
            [ "$header" = "$stem" ] && continue
            if cat "$folder/$header".* 2>/dev/null | grep -q "^#include \"$stem.h\""; then
                complain "src/$part: $stem and $header include each other"
            fi
        done
    done
done
[ $status -eq 0 ] && echo "the includes of src/ follow the link lines, one way"
exit $status
