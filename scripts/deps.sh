#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need, when missing.
# Sourced by play.sh and test.sh; uses sudo when not run as root. Without root or sudo it
# names the missing packages and the command that installs them, and fails.
set -euo pipefail

THRONG_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
    # llvm-symbolizer, which turns the sanitizers' addresses into file and line
    llvm-14
    libsdl2-dev libbox2d-dev librecast-dev libimgui-dev libglm-dev nlohmann-json3-dev
    libstb-dev libcli11-dev googletest libgtest-dev libbenchmark-dev fonts-dejavu-core
    # rsvg-convert renders the icon's sizes at build time
    librsvg2-bin
    xvfb xauth xdotool
    # scripts/memory.sh: peak memory of a match, and the arena at the limits written from level9
    time jq
    # the package's checks (scripts/check-package-files.sh)
    lintian desktop-file-utils appstream
)

throng_install_deps() {
    throng_install_packages "${THRONG_PACKAGES[@]}"
}

# Installs those of the named Debian packages that are missing.
throng_install_packages() {
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "deps: these Debian packages are missing: ${missing[*]}" >&2
            echo "deps: there is no sudo here; as root, run:" >&2
            echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
            echo "deps: then run this script again" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
        --no-install-recommends \
        "${missing[@]}"
}
