#!/usr/bin/env bash
# The game in a browser: installs what is missing (the desktop's packages and the browser
# build's, scripts/web-deps.sh), builds SDL2, Box2D, Recast/Detour and Dear ImGui for the
# browser once, builds the game with the `web` preset and serves the page on 127.0.0.1.
#   scripts/web.sh                 build, then serve on port 8080 (--port N for another)
#   scripts/web.sh --build-only    build only; the page is build/web/app/web/index.html
# The address takes the game's options as parameters: ?autoplay=1&seed=3&level=9.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
    case "$1" in
    --build-only) serve=0 ;;
    --port)
        port=$2
        shift
        ;;
    *)
        echo "web.sh: unknown option $1 (--build-only, --port N)" >&2
        exit 2
        ;;
    esac
    shift
done
source scripts/deps.sh
throng_install_deps
source scripts/web-deps.sh
throng_web_install_deps
throng_web_build_libs
cmake --preset web >/dev/null
cmake --build --preset web -j "${THRONG_WEB_JOBS:-4}"
page=build/web/app/web
echo "web: $(du -b $page/throng.wasm $page/throng.js $page/throng.data | awk '{s+=$1} END {print s}') bytes," \
    "$(cat $page/throng.wasm $page/throng.js $page/throng.data $page/index.html $page/page.js |
        gzip -9 | wc -c) gzipped"
if [ $serve -eq 1 ]; then
    echo "web: the game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
fi
