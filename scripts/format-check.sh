#!/usr/bin/env bash
# Checks that every C++ file git tracks is laid out as .clang-format says (third_party/ keeps
# its authors' layout); names each file that is not and exits non-zero.
# `scripts/format-check.sh --fix` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
throng_install_deps
mode=(--dry-run --Werror)
if [ "${1:-}" = "--fix" ]; then
    mode=(-i)
fi
if ! git ls-files -z -- '*.cpp' '*.hpp' '*.h' ':!third_party/' | xargs -0 clang-format-14 "${mode[@]}"; then
    echo "clang-format: run scripts/format-check.sh --fix (or clang-format-14 -i on the files above)" >&2
    exit 1
fi
echo "clang-format: clean"
