#!/usr/bin/env bash
# What the browser build needs beyond the desktop's: the packages (Emscripten, the headless
# browser and the test's client, never needed to play on the desktop) and SDL2, Box2D,
# Recast/Detour and Dear ImGui built for the browser from Debian's own source packages.
# Sourced by scripts/web.sh and scripts/browser-test.sh.
#
# The libraries land in build/web-deps/prefix and are built once: each has a stamp naming the
# Debian version it was built from, so a second run (and every run in CI after the first)
# reuses them. Emscripten's own system libraries come prebuilt with Debian's package.
set -euo pipefail

THRONG_WEB_PACKAGES=(
    emscripten
    # apt-get source unpacks and patches the source packages with dpkg-source
    dpkg-dev
    # the browser test: headless Chromium, driven over its debugging protocol from Python
    chromium python3 python3-websocket
)

# Debian source package, then the version the libraries are built from.
THRONG_WEB_SOURCES=(
    "libsdl2 2.26.5+dfsg-1"
    "box2d 2.4.1-3"
    "recastnavigation 1.5.1+git20210215.e75adf8-1"
    "imgui 1.86+ds-1"
)

# The Emscripten package whose answers to SDL's configure scripts/web-sdl2-checks.cmake holds
# (for the SDL named above).
THRONG_WEB_SDL_CHECKS_EMSCRIPTEN="3.1.6~dfsg-5"

throng_web_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}

THRONG_WEB_DEPS="$(throng_web_root)/build/web-deps"
# Debian's emscripten finds its JavaScript tools (acorn, terser) among Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

throng_web_install_deps() {
    source "$(throng_web_root)/scripts/deps.sh"
    throng_install_packages "${THRONG_WEB_PACKAGES[@]}"
}

throng_web_sudo() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Unpacks the Debian sources into build/web-deps/src, adding a deb-src entry for as long as
# apt-get needs it when the machine has none.
throng_web_fetch_sources() {
    local src="$THRONG_WEB_DEPS/src" wanted=() entry name version
    mkdir -p "$src"
    for entry in "${THRONG_WEB_SOURCES[@]}"; do
        read -r name version <<<"$entry"
        if [ ! -f "$src/$name.unpacked" ] || [ "$(cat "$src/$name.unpacked")" != "$version" ]; then
            wanted+=("$name=$version")
        fi
    done
    [ ${#wanted[@]} -eq 0 ] && return 0
    local list=/etc/apt/sources.list.d/throng-web-src.sources added=0
    if ! apt-cache showsrc "${wanted[0]%%=*}" 2>/dev/null | grep -q '^Package:'; then
        echo "web: adding a deb-src entry while the sources download"
        throng_web_sudo tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        added=1
        throng_web_sudo apt-get update -qq -o DPkg::Lock::Timeout=600
    fi
    local status=0
    (cd "$src" && apt-get source -qq "${wanted[@]}") || status=$?
    if [ $added -eq 1 ]; then
        throng_web_sudo rm -f "$list"
    fi
    if [ $status -ne 0 ]; then
        echo "web: apt-get source ${wanted[*]} failed" >&2
        return 1
    fi
    for entry in "${THRONG_WEB_SOURCES[@]}"; do
        read -r name version <<<"$entry"
        echo "$version" >"$src/$name.unpacked"
    done
}

# The unpacked folder of source package $1 (its upstream version, without Debian's revision).
throng_web_source_dir() {
    local name=$1 entry n version
    for entry in "${THRONG_WEB_SOURCES[@]}"; do
        read -r n version <<<"$entry"
        if [ "$n" = "$name" ]; then
            echo "$THRONG_WEB_DEPS/src/$name-${version%-*}"
            return 0
        fi
    done
    return 1
}

throng_web_cmake_lib() {
    local name=$1
    shift
    local build="$THRONG_WEB_DEPS/build/$name"
    if ! {
        emcmake cmake -S "$(throng_web_source_dir "$name")" -B "$build" -G Ninja \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$THRONG_WEB_DEPS/prefix" \
            -DCMAKE_C_FLAGS="-ffp-contract=off" -DCMAKE_CXX_FLAGS="-ffp-contract=off" \
            -DBUILD_SHARED_LIBS=OFF "$@" &&
            cmake --build "$build" -j "${THRONG_WEB_JOBS:-4}" &&
            cmake --install "$build"
    } >"$build.log" 2>&1; then
        tail -30 "$build.log" >&2
        echo "web: building $name failed; the whole log: $build.log" >&2
        return 1
    fi
}

# Dear ImGui ships no build of its own: its core and the SDL2 and OpenGL ES 3 backends make one
# static library, as Debian's libimgui.a holds them.
throng_web_build_imgui() {
    local src prefix="$THRONG_WEB_DEPS/prefix" build="$THRONG_WEB_DEPS/build/imgui"
    src="$(throng_web_source_dir imgui)"
    mkdir -p "$build" "$prefix/include/imgui/backends" "$prefix/lib"
    local objects=() file
    for file in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp \
        backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
        local object
        object="$build/$(basename "$file" .cpp).o"
        em++ -O2 -ffp-contract=off -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$prefix/include/SDL2" \
            -c "$src/$file" -o "$object"
        objects+=("$object")
    done
    rm -f "$prefix/lib/libimgui.a"
    emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
    cp "$src"/*.h "$prefix/include/imgui/"
    cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h \
        "$prefix/include/imgui/backends/"
}

# stb is headers only, with its implementations in Debian's libstb: the two the game uses are
# compiled here from the same headers.
throng_web_build_stb() {
    local prefix="$THRONG_WEB_DEPS/prefix" build="$THRONG_WEB_DEPS/build/stb"
    mkdir -p "$build" "$prefix/lib"
    printf '%s\n' '#define STB_IMAGE_IMPLEMENTATION' '#include <stb_image.h>' \
        '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <stb_image_write.h>' >"$build/stb.c"
    emcc -O2 -I/usr/include/stb -c "$build/stb.c" -o "$build/stb.o"
    rm -f "$prefix/lib/libstb.a"
    emar rcs "$prefix/lib/libstb.a" "$build/stb.o"
}

throng_web_build_one() {
    local name=$1
    case "$name" in
    libsdl2)
        # SDL's configure asks ~160 questions of the compiler; the answers for these versions
        # are kept (scripts/web-sdl2-checks.cmake).
        local known=()
        if [ "$(dpkg-query -W -f='${Version}' emscripten)" = "$THRONG_WEB_SDL_CHECKS_EMSCRIPTEN" ]; then
            known=(-C "$(throng_web_root)/scripts/web-sdl2-checks.cmake")
        fi
        throng_web_cmake_lib libsdl2 "${known[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
        ;;
    box2d)
        throng_web_cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
            -DBOX2D_BUILD_DOCS=OFF
        ;;
    recastnavigation)
        throng_web_cmake_lib recastnavigation -DRECASTNAVIGATION_DEMO=OFF \
            -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
        ;;
    imgui)
        throng_web_build_imgui
        ;;
    esac
}

# Builds every library that has no stamp of its version yet (SDL2 first: ImGui's backend
# includes it).
throng_web_build_libs() {
    throng_web_fetch_sources
    local stamps="$THRONG_WEB_DEPS/prefix/stamps" entry name version
    mkdir -p "$stamps" "$THRONG_WEB_DEPS/build"
    for entry in "${THRONG_WEB_SOURCES[@]}" "stb $(dpkg-query -W -f='${Version}' libstb-dev)"; do
        read -r name version <<<"$entry"
        if [ -f "$stamps/$name" ] && [ "$(cat "$stamps/$name")" = "$version" ]; then
            continue
        fi
        echo "web: building $name $version for the browser"
        if [ "$name" = stb ]; then
            throng_web_build_stb
        else
            throng_web_build_one "$name"
        fi
        echo "$version" >"$stamps/$name"
    done
}
