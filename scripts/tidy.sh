#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source of the tree with the clang test build's
# compile database. Exits non-zero when any check reports.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
throng_install_deps
cmake --preset test-clang >/dev/null
root="$PWD"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy-14 -p build/test-clang -quiet -j "$(nproc)" \
    "^$root/(engine|crowd|ai|arena|hud|meta|ads|dressing|content|app|tests|bench)/" >"$log" 2>&1 || true
if grep -E '(warning|error):' "$log"; then
    echo "clang-tidy: fix the reports above (or say in .clang-tidy why a check is off)" >&2
    exit 1
fi
echo "clang-tidy: clean"
