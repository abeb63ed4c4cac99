#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing QuorviStudio need, and the tools
# (Xvfb, xwd, ImageMagick, xdotool) with which tools/screenshot.sh takes a picture of the program.
# Idempotent: packages already installed are skipped; nothing is done when all are present.
set -euo pipefail

packages=(
    cmake ninja-build ccache mold g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libqt6sql6-sqlite libqt6sql6-psql postgresql
    libsodium-dev libzint-dev libhunspell-dev hunspell-en-us libxerces-c-dev
    libzxing-dev poppler-utils
    libqpdf-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-liberation2 fonts-dejavu-core
    cups printer-driver-cups-pdf
    xvfb x11-apps imagemagick xdotool
    glabels-data python3
    python3-spyne
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all packages present"
else
    echo "install-deps: installing ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The print tests print through a real CUPS queue; without one they skip that part and say so.
"$(dirname "$0")/printer-queue.sh" || echo "install-deps: no CUPS \"PDF\" queue; the CUPS print test will skip"
