#!/usr/bin/env bash
# Shows that a build does not depend on where it happens: one commit is checked out into two
# folders of different depths and names, each builds the Debian package, and every file the
# two packages install must be byte for byte the same, the program first.
#
#   scripts/check-reproducible.sh [COMMIT]     (default HEAD; WORK_DIR default /tmp/throng-repro)
#
# Takes two optimised builds of the game; not part of scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-HEAD}
work=$(realpath -m "${WORK_DIR:-/tmp/throng-repro}")
say() { echo "reproducible: $*" >&2; }

rm -rf "$work"
for tree in "$work/one/throng" "$work/second/build/place/throng-src"; do
    mkdir -p "$tree"
    git archive "$commit" | tar -x -C "$tree"
    say "building $commit in $tree"
    deb=$("$tree/scripts/build-package.sh" "$tree/build/package")
    mkdir -p "$tree.files"
    dpkg-deb -x "$deb" "$tree.files"
done
one=$work/one/throng.files
two=$work/second/build/place/throng-src.files
if ! cmp "$one/usr/games/throng" "$two/usr/games/throng"; then
    say "FAILED: the two programs differ"
    exit 1
fi
if ! diff -r "$one" "$two" >&2; then
    say "FAILED: the two packages install different files"
    exit 1
fi
say "OK: $(find "$one" -type f | wc -l) files the same in both, the program's sha256 $(sha256sum <"$one/usr/games/throng" | cut -c1-16)"
rm -rf "$work"
