#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail
packages=(
    build-essential cmake g++ pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-translations-l10n qt6-qpa-plugins
    libgl-dev libfontconfig-dev fonts-dejavu-core
    fonts-liberation2
    libbenchmark-dev
    xvfb xauth openbox xdotool x11-utils imagemagick time
    weston xwayland qt6-wayland
    poppler-utils
    at-spi2-core python3-pyatspi dbus qt6-base-private-dev
    orca speech-dispatcher speech-dispatcher-espeak-ng libao4 locales
    dpkg-dev lintian desktop-file-utils appstream man-db
    clang libclang-rt-14-dev
    python3-fusepy fuse3 libfuse3-dev
    qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; else SUDO=; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Orca speaks German only where the German locale exists; generating it needs no change to /etc.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "Generating the locale de_DE.UTF-8"
    if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; else SUDO=; fi
    $SUDO localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8
fi
