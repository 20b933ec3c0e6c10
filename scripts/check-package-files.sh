#!/usr/bin/env bash
# Checks the game's Debian package as a distribution would: builds it from the release preset
# (scripts/build-package.sh), then
#   - lintian --pedantic: no error or warning (its information lines are shown too);
#   - desktop-file-validate on the launcher and appstreamcli validate --no-net on the AppStream
#     metadata, both as the package holds them;
#   - the manual page, the copyright file and the changelog are in the package;
#   - no path of the machine that built it is inside the program.
# Exits non-zero on any failure. scripts/test.sh runs it; the slower install on a fresh Debian
# root is scripts/check-package.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

say() { echo "package: $*" >&2; }
failed=0
fail() {
    say "FAILED: $*"
    failed=1
}

deb=$(scripts/build-package.sh)
say "$deb"
files=$(mktemp -d /tmp/throng-package-files.XXXXXX)
trap 'rm -rf "$files"' EXIT
dpkg-deb -x "$deb" "$files"

say "lintian --pedantic"
lintian_options=(--pedantic --info --fail-on error,warning)
[ "$(id -u)" -ne 0 ] || lintian_options+=(--allow-root)
lintian "${lintian_options[@]}" "$deb" || fail "lintian found errors or warnings"

say "desktop-file-validate"
desktop-file-validate "$files/usr/share/applications/throng.desktop" ||
    fail "desktop-file-validate"

say "appstreamcli validate --no-net"
appstreamcli validate --no-net "$files"/usr/share/metainfo/*.metainfo.xml ||
    fail "appstreamcli validate"

for file in usr/games/throng usr/share/man/man6/throng.6.gz usr/share/doc/throng/copyright \
    usr/share/doc/throng/changelog.gz; do
    [ -f "$files/$file" ] || fail "the package lacks /$file"
done

# The source tree's and the build tree's paths, as the compiler saw them.
for path in "$(pwd -P)" "$(cd build/release && pwd -P)"; do
    if grep -qaF "$path" "$files/usr/games/throng"; then
        fail "the program holds the build machine's path $path"
    fi
done

[ "$failed" -eq 0 ] || exit 1
say "OK: lintian, desktop-file-validate and appstreamcli are clean"
