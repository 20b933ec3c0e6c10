#!/usr/bin/env bash
# Installs what is missing, checks the layout of every C++ file (scripts/format-check.sh),
# then builds and runs every test twice: with g++ (preset `test`) and with clang (preset
# `test-clang`), both under AddressSanitizer and UBSan, a warning failing the build; then runs
# clang-tidy over every source (scripts/tidy.sh), and builds the Debian package from the
# release preset and checks it (scripts/check-package-files.sh); last, builds the browser build
# once and plays it in headless Chromium (scripts/browser-test.sh). Exits non-zero on any
# failure.
# The two static checks run alone too: `scripts/format-check.sh`, `scripts/tidy.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
throng_install_deps
echo "== format"
scripts/format-check.sh
for preset in test test-clang; do
    echo "== $preset"
    cmake --preset "$preset" -DTHRONG_WARNINGS_AS_ERRORS=ON
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
echo "== tidy"
scripts/tidy.sh
echo "== package"
scripts/check-package-files.sh
echo "== browser"
scripts/browser-test.sh
