#!/usr/bin/env bash
# Installs what is missing, builds the release game and runs it. Arguments go to throng.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
throng_install_deps
cmake --preset release >/dev/null
cmake --build --preset release --target throng
exec build/release/app/throng "$@"
