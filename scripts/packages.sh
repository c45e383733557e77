# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages given as arguments when any is missing; uses
# sudo when not run as root. Sourced by the build and test scripts.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    # Another install (a second build on the same machine) may hold dpkg's
    # lock: wait for it rather than fail.
    local wait_lock=(-o DPkg::Lock::Timeout=900)
    $sudo apt-get "${wait_lock[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_lock[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# What building the program needs, and what it loads at run time: Qt's X11
# and Wayland platforms (in a Wayland session it runs natively), Qt's Italian
# translations, the fonts and liblouis with its braille tables. Qt's platform
# headers give a window's size in the platform's own pixels; windows are
# brought to the front on Wayland through the activation protocol on Qt's own
# connection (wayland-protocols), and their stacking under X11 is read with xcb.
# At start the font configuration is read through fontconfig ahead of Qt.
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-base-private-dev qt6-svg-dev
    libwayland-dev wayland-protocols libxcb1-dev libfontconfig-dev qt6-qpa-plugins qt6-wayland
    qt6-translations-l10n fonts-liberation2 liblouis-dev liblouis-data)

# The browser edition (scripts/web): the compiler to WebAssembly, the
# formulas' math font and the tools that cut it down to WOFF2.
WEB_PACKAGES=(emscripten cmake make g++ fonts-stix python3-fonttools python3-brotli)
