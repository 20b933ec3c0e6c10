#!/usr/bin/env bash
# The browser build in a real browser (scripts/test.sh runs it last): installs what is missing,
# builds the browser's libraries once (scripts/web-deps.sh) and the `web` preset, plays the
# seeded match on the desktop for the line to compare with, then runs scripts/browser-test.py
# in Debian's headless Chromium. Arguments go to browser-test.py (--shots DIR for pictures).
# THRONG_DESKTOP names the desktop program (default: the test preset's, built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
throng_install_deps
source scripts/web-deps.sh
throng_web_install_deps
throng_web_build_libs
echo "== web build"
cmake --preset web >/dev/null
cmake --build --preset web -j "${THRONG_WEB_JOBS:-4}"
page=build/web/app/web
echo "web: $(cat $page/throng.wasm $page/throng.js $page/throng.data $page/index.html $page/page.js |
    gzip -9 | wc -c) bytes to download, gzipped"

desktop=${THRONG_DESKTOP:-build/test/app/throng}
if [ ! -x "$desktop" ]; then
    cmake --preset test >/dev/null
    cmake --build --preset test --target throng
fi
seed=3
level=9
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The logs of these runs stay in the scratch folder.
export XDG_STATE_HOME="$work/state"
"$desktop" --headless --autoplay --seed "$seed" --scene "Level$level" --data-dir "$work/match" \
    >"$work/desktop.out"
desktop_line=$(grep '^result=' "$work/desktop.out")
# A new game's save, to tell a save a match wrote from one made at start-up.
"$desktop" --headless --frames 2 --data-dir "$work/fresh" >/dev/null
echo "== browser"
/usr/bin/python3 scripts/browser-test.py "$page" --seed "$seed" --level "$level" \
    --desktop-result "$desktop_line" --fresh-save "$work/fresh/data.qv" "$@"
