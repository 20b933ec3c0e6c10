#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need, when missing.
# Sourced by play.sh and test.sh; uses sudo when not run as root.
set -euo pipefail

THRONG_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
    libsdl2-dev libbox2d-dev librecast-dev libimgui-dev libglm-dev nlohmann-json3-dev
    libstb-dev libcli11-dev googletest libgtest-dev libbenchmark-dev fonts-dejavu-core
    xvfb xauth xdotool
)

throng_install_deps() {
    local missing=()
    for package in "${THRONG_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
