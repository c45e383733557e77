#!/usr/bin/env bash
# The platform's parts include one way: drawing <- picture, drawing and
# numbers <- widgets <- access.
# Fails on an include that runs back up, on Qt in the drawing core, and on two
# files of one part that include each other.
set -u
platform="${1:?usage: include_direction.sh SRC_PLATFORM_DIR}"
status=0
complain() { echo "FAIL: $*"; status=1; }

# What each part may include of the others.
declare -A allowed=([drawing]="" [numbers]="" [picture]="drawing" [widgets]="drawing numbers" [access]="drawing widgets")
for part in "${!allowed[@]}"; do
    [ -d "$platform/$part" ] || complain "no folder $part"
    while IFS=: read -r file used; do
        case " ${allowed[$part]} " in *" $used "*) ;; *) complain "$file includes platform/$used" ;; esac
    done < <(grep -roE '#include "platform/[a-z]+/' "$platform/$part" |
        sed -E 's|#include "platform/([a-z]+)/|\1|' | awk -F: -v p="$part" '$2 != p')
done
for core in drawing numbers; do
    if grep -rnE '#include <(Q|q)' "$platform/$core"; then
        complain "the $core core includes Qt"
    fi
done

# Two files of a part that include each other's headers.
for folder in "$platform"/*/; do
    for file in "$folder"*.cpp "$folder"*.h; do
        stem="$(basename "${file%.*}")"
        for header in $(grep -ohE '#include "[a-z_]+\.h"' "$file" | sed -E 's/#include "(.*)\.h"/\1/'); do
            [ "$header" = "$stem" ] && continue
            if cat "$folder$header".* 2>/dev/null | grep -q "#include \"$stem.h\""; then
                complain "$stem and $header include each other"
            fi
        done
    done
done
[ $status -eq 0 ] && echo "platform includes run one way"
exit $status
