#!/usr/bin/env bash
# Builds the release game and its Debian package with cpack, and prints the package's path.
# Only the game and its files are built (not the release preset's tests and benchmarks), so a
# fresh build tree costs one optimised compile of the game.
#
#   scripts/build-package.sh [BUILD_DIR]     (default build/release, the release preset's)
#
# Another BUILD_DIR is configured like the release preset, without tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ "$build" = build/release ]; then
    cmake --preset release >/dev/null
else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTHRONG_TESTS=OFF \
        -DTHRONG_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target throng >/dev/null
rm -f "$build"/throng_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/throng_*_amd64.deb
