#!/usr/bin/env bash
# How the levels play for a skilled player and for a newcomer: both bots play every level on
# seeds 1..SEEDS, headless, each run with a save folder of its own, and a table per bot counts
# each match's first life.
#
#   scripts/balance.sh [SEEDS]        (default 10)
#
# Columns: wins, defeats (ganked), timeouts (the clock ran out behind another crowd), ganked
# before 30 s and before 60 s of match time, the median life in seconds (alive=) and the
# median crowds ganked (ganks=). Runs go as many at a time as the machine has cores; the
# release build is made first if it is missing or old. LINES=FILE keeps every result line;
# LEVELS="1 7" plays only those levels (the tables still list all nine); LIMIT=S stops a
# match that takes longer than S seconds of wall clock (default 300).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-10}"
if ! [[ "$seeds" =~ ^[1-9][0-9]*$ ]]; then
    echo "balance: SEEDS must be a whole number from 1 (is '$seeds')" >&2
    exit 2
fi
levels=9
played="${LEVELS:-$(seq 1 "$levels")}"
game="$root/build/release/app/throng"
# Wall-clock seconds one match may take.
limit="${LIMIT:-300}"

cmake --preset release -S "$root" >/dev/null
cmake --build --preset release --target throng >/dev/null

scratch="$(mktemp -d /tmp/throng-balance.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# One match: prints "BOT LEVEL SEED" and its first result line (or "none" when it gave none).
play() {
    local bot="$1" level="$2" seed="$3"
    local data="$scratch/$bot-$level-$seed"
    mkdir -p "$data"
    local line
    # A crowd of hundreds of minions piled on one spot can slow a match to minutes; past the
    # limit the run counts as giving no line, and is named below.
    line="$(timeout "$limit" "$game" --headless --scene "Level$level" --autoplay --seed "$seed" \
        --bot "$bot" --data-dir "$data" 2>/dev/null | grep -m1 '^result=' || true)"
    echo "$bot $level $seed ${line:-none}"
}
export -f play
export game scratch limit

for bot in skilled novice; do
    for level in $played; do
        for seed in $(seq 1 "$seeds"); do
            echo "$bot $level $seed"
        done
    done
done | xargs -P "$(nproc)" -n 3 bash -c 'play "$@"' _ >"$scratch/lines"

if [[ -n "${LINES:-}" ]]; then
    sort -k1,1 -k2n -k3n "$scratch/lines" >"$LINES"
fi

if grep -q ' none$' "$scratch/lines"; then
    echo "balance: runs without a result line:" >&2
    grep ' none$' "$scratch/lines" | sed 's/^/  /' >&2
fi

for bot in skilled novice; do
    echo
    echo "$bot bot, seeds 1..$seeds, first life of each match"
    grep "^$bot " "$scratch/lines" | awk -v levels="$levels" '
        function field(name,   i, kv) {
            for (i = 4; i <= NF; i++) {
                split($i, kv, "=")
                if (kv[1] == name) return kv[2]
            }
            return ""
        }
        function median(list, n,   sorted, i, j, t) {
            if (n == 0) return "-"
            for (i = 1; i <= n; i++) sorted[i] = list[i]
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
                    t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
                }
            if (n % 2) return sorted[(n + 1) / 2]
            return (sorted[n / 2] + sorted[n / 2 + 1]) / 2
        }
        {
            level = $2
            result = field("result")
            if (result == "") { missing[level]++; next }
            alive = field("alive") + 0
            count[level]++
            if (result == "victory") wins[level]++
            if (result == "defeat") {
                defeats[level]++
                if (alive < 30) early30[level]++
                if (alive < 60) early60[level]++
            }
            if (result == "timeout") timeouts[level]++
            lives[level, count[level]] = alive
            ganks[level, count[level]] = field("ganks") + 0
        }
        END {
            printf "%-7s %5s %8s %9s %11s %11s %13s %13s\n", "level", "wins", "defeats",
                   "timeouts", "ganked<30s", "ganked<60s", "median alive", "median ganks"
            for (l = 1; l <= levels; l++) {
                n = count[l] + 0
                delete a; delete g
                for (i = 1; i <= n; i++) { a[i] = lives[l, i]; g[i] = ganks[l, i] }
                printf "%-7s %5d %8d %9d %11d %11d %13s %13s%s\n", "Level" l, wins[l],
                       defeats[l], timeouts[l], early30[l], early60[l], median(a, n),
                       median(g, n), missing[l] ? "  (" missing[l] " runs gave no line)" : ""
                group[int((l - 1) / 3)] += wins[l]
            }
            printf "wins by group: Levels 1-3 %d, 4-6 %d, 7-9 %d\n", group[0], group[1], group[2]
        }'
done
