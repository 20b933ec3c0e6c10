#!/usr/bin/env bash
# Proves the Debian package on a Debian 12 that has never seen the game: builds the release
# game and its .deb with cpack, debootstraps a minimal bookworm into a folder, installs the
# package there with apt (so every library it needs must come from its dependency list), and
# plays the installed game in that root: a headless autoplay match, then a few frames in a
# window on a virtual X server, which loads the OpenGL driver the package pulls in. The game is
# called by its path: root's PATH has no /usr/games. (The package's own checks, lintian and
# the desktop and AppStream validators, run in scripts/test.sh: scripts/check-package-files.sh.)
#
#   scripts/check-package.sh [WORK_DIR]      (default /tmp/throng-package-check)
#
# Needs root (debootstrap, chroot, mounts), debootstrap and xvfb, and the Debian mirror
# (THRONG_DEBIAN_MIRROR, default http://deb.debian.org/debian). Downloads are kept in
# WORK_DIR/cache, so a second run fetches little; the root itself is made afresh every time.
# Too slow for the test run; run it by hand before a release.
set -euo pipefail

cd "$(dirname "$0")/.."
work=$(realpath -m "${1:-/tmp/throng-package-check}")
mirror=${THRONG_DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=$work/root
cache=$work/cache

say() { echo "check-package: $*" >&2; }
fail() {
    say "FAILED: $*"
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot need it)"
for tool in debootstrap chroot cpack Xvfb; do
    command -v "$tool" >/dev/null || fail "$tool is missing (apt install debootstrap xvfb cmake)"
done

mounted=()
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
    fi
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
}
trap cleanup EXIT

bind() {
    mkdir -p "$root$1"
    mount --bind "$1" "$root$1"
    mounted+=("$root$1")
}

say "building the release game and its package"
deb=$(scripts/build-package.sh) || fail "the package was not built"
[ -f "$deb" ] || fail "cpack made no package"
say "package: $deb"

say "debootstrapping a minimal Debian 12 into $root"
rm -rf "$root"
mkdir -p "$root" "$cache"
debootstrap --variant=minbase --cache-dir="$cache" bookworm "$root" "$mirror" \
    >"$work/debootstrap.log" 2>&1 || fail "debootstrap failed; see $work/debootstrap.log"
# As a fresh install has them: the point-release updates and the security archive.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://security.debian.org/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount -t proc proc "$root/proc"
mounted+=("$root/proc")
bind /dev
bind /dev/pts

say "installing the package with apt"
cp "$deb" "$root/tmp/throng.deb"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq >"$work/apt.log" 2>&1 ||
    fail "apt-get update failed; see $work/apt.log"
# Without the recommended packages: what the game needs must be in its Depends.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    /tmp/throng.deb >>"$work/apt.log" 2>&1 || fail "the package did not install; see $work/apt.log"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' throng >&2

say "playing a headless match with the installed game"
out=$(in_root env SDL_AUDIODRIVER=dummy /usr/games/throng --headless --autoplay --scene Level1 \
    --frame-time 0.1 --frames 3000 --data-dir /tmp/throng-data 2>"$work/headless.err") ||
    fail "the installed game failed headless: $(cat "$work/headless.err")"
echo "$out"
grep -q '^result=' <<<"$out" || fail "no result line from the installed game: $out"

say "drawing frames in a window with the installed game"
# Xvfb picks a display number no other X server holds and writes it down once it listens.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start; see $work/xvfb.log"
display=:$(head -n 1 "$work/display")
bind /tmp/.X11-unix
in_root env DISPLAY="$display" SDL_AUDIODRIVER=dummy /usr/games/throng --scene Level1 --frames 30 \
    --frame-time 0.0166 --data-dir /tmp/throng-data --screenshot /tmp/throng-shot.png --verbose \
    2>"$work/window.err" || fail "the installed game failed in a window: $(cat "$work/window.err")"
[ -s "$root/tmp/throng-shot.png" ] || fail "the windowed run wrote no picture"
cp "$root/tmp/throng-shot.png" "$work/shot.png"
grep -h "^window " "$work/window.err" >&2 || true

say "OK: the package installs on a fresh Debian 12 and the game runs (picture: $work/shot.png)"
