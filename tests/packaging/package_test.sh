#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack, installs it with dpkg into a scratch
# root and checks what a desktop finds there: the program, its menu entry,
# its icon in every size and its AppStream data, all valid, its licence,
# changelog and manual page where Debian's policy puts them, dependencies
# that name real packages this machine satisfies, and no error from lintian.
#
# Usage: package_test.sh BUILD_DIR VERSION SCRATCH_DIR
set -euo pipefail
build="$1"
version="$2"
scratch="$3"
app_id=it.paraboloide.Paraboloide

for tool in cpack dpkg dpkg-deb dpkg-shlibdeps file readelf desktop-file-validate appstreamcli lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch/out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb, got ${debs[*]}"; exit 1; }
deb="${debs[0]}"
echo "package: $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = paraboloide ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project is $version"
[ "$(basename "$deb")" = "paraboloide_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "file name $(basename "$deb")"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# Every dependency: a package installed here at a version that satisfies it.
# Some come from dpkg-shlibdeps (Qt, the C++ runtime), the rest are listed by
# hand because the program loads them at run time.
depends="$(field Depends)"
echo "Depends: $depends"
for wanted in fonts-liberation2 qt6-wayland qt6-translations-l10n libqt6widgets6 \
    libqt6gui6 libqt6core6 libqt6svg6 libqt6printsupport6 liblouis20 liblouis-data; do
    [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "Depends lacks $wanted"
done
# Qt's private platform interface changes with each release: the exact Qt
# the program was built against, which is the one installed here.
qt_abi="$(dpkg-query -W -f='${Provides}' libqt6core6 | grep -o 'qt6-base-abi (= [^)]*)')"
[[ ", $depends," == *", $qt_abi,"* ]] || fail "Depends lacks '$qt_abi'"
[[ ", $(field Recommends)," == *", at-spi2-core,"* ]] || fail "Recommends lacks at-spi2-core"
long_lines="$(field Description | awk 'length > 80')"
[ -z "$long_lines" ] || fail "description lines over 80 columns: $long_lines"
satisfied() {  # one alternative: "name" or "name (op version)"
    local name op ver installed
    read -r name op ver <<<"$(sed -E 's/^([^ (]+) *(\(([<>=]+) *([^)]+)\))?$/\1 \3 \4/' <<<"$1")"
    installed="$(dpkg-query -W -f='${Status} ${Version}' "${name%%:*}" 2>/dev/null || true)"
    if [[ "$installed" != "install ok installed "* ]]; then
        # A virtual package: an installed package provides it, at that version.
        local provided
        provided="$(dpkg-query -W -f='${Status}|${Provides}\n' | grep '^install ok installed|')"
        grep -qF "$name${op:+ ($op $ver)}" <<<"$provided"
        return
    fi
    [ -z "$op" ] || dpkg --compare-versions "${installed##* }" "$op" "$ver"
}
IFS=',' read -ra clauses <<<"$depends"
for clause in "${clauses[@]}"; do
    clause="$(sed -E 's/^ +| +$//g' <<<"$clause")"
    ok=0
    IFS='|' read -ra alternatives <<<"$clause"
    for alternative in "${alternatives[@]}"; do
        if satisfied "$(sed -E 's/^ +| +$//g' <<<"$alternative")"; then
            ok=1
            break
        fi
    done
    [ $ok -eq 1 ] || fail "dependency '$clause' is not satisfied on this machine"
done

# Install with dpkg itself into an empty root, as on a machine that has never
# seen the program; the dependencies were checked against this machine above.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --log=/dev/null --install "$deb" >"$scratch/dpkg.log" 2>&1 ||
    { cat "$scratch/dpkg.log"; fail "dpkg --install"; }
status="$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' paraboloide 2>/dev/null || true)"
[ "$status" = "install ok installed" ] || fail "dpkg says the package is '$status'"
dpkg-query --admindir="$root/var/lib/dpkg" -L paraboloide | sed 's/^/  /'

doc="$root/usr/share/doc/paraboloide"
if [ -f "$doc/copyright" ]; then
    head -n1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
        fail "copyright is not in the machine-readable format"
    grep -q '^License: GPL-3.0-or-later$' "$doc/copyright" || fail "copyright names no GPL-3.0-or-later"
else
    fail "no usr/share/doc/paraboloide/copyright"
fi
newest_change="$(gzip -dc "$doc/changelog.gz" 2>/dev/null | head -n1 || true)"
[[ "$newest_change" == "paraboloide ($version) "* ]] ||
    fail "changelog.gz opens with '$newest_change', the package is $version"
man_page="$root/usr/share/man/man1/paraboloide.1.gz"
if [ -f "$man_page" ]; then
    man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" 2>&1 >/dev/null)"
    [ -z "$man_warnings" ] || fail "manual page: $man_warnings"
else
    fail "no manual page usr/share/man/man1/paraboloide.1.gz"
fi

# The module a Wayland session loads, in the program's own library folder,
# with every library it needs.
module=""
for found in "$root"/usr/lib{,/*}/paraboloide/modules/paraboloide-wayland.so; do
    [ -f "$found" ] && module="$found"
done
if [ -n "$module" ]; then
    missing="$(ldd "$module" | grep 'not found' || true)"
    [ -z "$missing" ] || fail "libraries of the Wayland module not found: $missing"
else
    fail "no Wayland module in usr/lib/paraboloide/modules"
fi

binary="$root/usr/bin/paraboloide"
if [ -x "$binary" ]; then
    file -b "$binary" | grep -q '^ELF .* executable' || fail "usr/bin/paraboloide: $(file -b "$binary")"
    missing="$(ldd "$binary" | grep 'not found' || true)"
    [ -z "$missing" ] || fail "libraries not found: $missing"
    runpath="$(readelf -d "$binary" | grep -E 'R(UN)?PATH' || true)"
    [ -z "$runpath" ] || fail "the program carries a run path: $runpath"
else
    fail "no executable usr/bin/paraboloide"
fi

desktop="$root/usr/share/applications/$app_id.desktop"
if [ -f "$desktop" ]; then
    report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop entry: $report"
    [ -z "$report" ] || fail "desktop entry: $report"
    entry() { sed -n "s/^$1=//p" "$desktop"; }
    [ "$(entry Name)" = Paraboloide ] || fail "Name is '$(entry Name)'"
    [ -x "$root/usr/bin/$(entry Exec | cut -d' ' -f1)" ] || fail "Exec '$(entry Exec)' is not installed"
    [ "$(entry Categories)" = "Education;Math;" ] || fail "Categories '$(entry Categories)'"
    icon="$(entry Icon)"
    [ "$icon" = "$app_id" ] || fail "Icon is '$icon'"
    for size in 16 32 48 64 128 256; do
        png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
        if [ -f "$png" ]; then
            file -b "$png" | grep -q "^PNG image data, $size x $size," ||
                fail "$size x $size icon is $(file -b "$png")"
        else
            fail "no ${size}x${size} icon"
        fi
    done
    svg="$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
    [ -f "$svg" ] && file -b "$svg" | grep -q 'SVG' || fail "no scalable SVG icon"
else
    fail "no desktop entry $app_id.desktop"
fi

metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
    # The whole tree: the metainfo with the desktop entry and icons it refers to.
    appstreamcli validate-tree --no-net --strict "$root" >"$scratch/appstream.log" 2>&1 ||
        { cat "$scratch/appstream.log"; fail "AppStream data does not validate with the tree"; }
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "AppStream data does not launch $app_id.desktop"
    newest="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)"
    [ "$newest" = "$version" ] || fail "newest AppStream release is '$newest', the package is $version"
else
    fail "no AppStream data $app_id.metainfo.xml"
fi

# lintian as a distribution runs it: an error fails (its exit status says
# so), warnings are shown. Run as root it needs to be told that is on purpose.
if ! lintian --allow-root --tag-display-limit 0 --fail-on error "$deb" >"$scratch/lintian.log" 2>&1; then
    fail "lintian: $(grep -c '^E: ' "$scratch/lintian.log") error(s)"
fi
sed 's/^/  lintian: /' "$scratch/lintian.log"

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package installs and holds the program, its menu entry, icons and AppStream data"
