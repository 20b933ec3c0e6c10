#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) with the clang test build's compile database and exits
# non-zero when any check reports.
#   scripts/tidy.sh              every source of the tree (what CI runs)
#   scripts/tidy.sh --since REF  the sources changed since REF, and every source that names a
#                                changed header in an #include (quick after a merge or rebase)
#   scripts/tidy.sh FILE...      these sources
# THRONG_TIDY_JOBS sets how many clang-tidy processes run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
throng_install_deps
root="$PWD"
jobs="${THRONG_TIDY_JOBS:-$(nproc)}"
folders='engine|crowd|ai|arena|hud|meta|ads|dressing|content|app|tests|bench'

# The sources that see a change to one of `changed`: the sources themselves, and for a header
# every source that includes a file of its name.
sources_seeing() {
    local file
    for file in "$@"; do
        case "$file" in
        *.cpp) [ -f "$file" ] && echo "$file" ;;
        *.hpp | *.h)
            git grep -l -E "#include [<\"]([^>\"]*/)?$(basename "$file")[>\"]" -- '*.cpp' || true
            ;;
        esac
    done | grep -E "^($folders)/" | sort -u
}

pattern="^$root/($folders)/"
if [ $# -gt 0 ]; then
    if [ "$1" = "--since" ]; then
        [ $# -eq 2 ] || { echo "usage: scripts/tidy.sh [--since REF | FILE...]" >&2; exit 2; }
        mapfile -t files < <(sources_seeing $(git diff --name-only "$2" -- '*.cpp' '*.hpp' '*.h'))
    else
        mapfile -t files < <(sources_seeing "$@")
    fi
    if [ ${#files[@]} -eq 0 ]; then
        echo "clang-tidy: no source to look at"
        exit 0
    fi
    pattern="^$root/($(printf '%s\n' "${files[@]}" | sed 's/[.+]/\\&/g' | paste -sd '|'))\$"
    echo "clang-tidy: ${#files[@]} sources"
fi

cmake --preset test-clang >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Its exit code is not read: the reports are, so that a source it could not parse (an error)
# fails the run as a report does. It colours its output whatever it is told: the colours go.
run-clang-tidy-14 -p build/test-clang -quiet -j "$jobs" "$pattern" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
if grep -q -E '(warning|error):' "$log"; then
    # The reports with the lines they point at, without the runner's chatter.
    grep -v -E '^(clang-tidy-14 |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed |Use -header-filter|Use -system-headers)' "$log"
    echo "clang-tidy: fix the reports above (or say in .clang-tidy, or a NOLINT, why not)" >&2
    exit 1
fi
echo "clang-tidy: clean"
