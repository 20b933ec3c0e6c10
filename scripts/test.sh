#!/usr/bin/env bash
# Installs what is missing, builds the test preset (AddressSanitizer and UBSan) and runs every
# test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
throng_install_deps
cmake --preset test
cmake --build --preset test
ctest --preset test
