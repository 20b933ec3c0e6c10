#!/usr/bin/env bash
# Peak memory of whole headless autoplay matches against the game's goals: Level9 as it ships
# (20 MB at most) and the largest arena a level file may ask for (64 MB at most): Level9 on the
# largest floor, with every count that makes work raised to its limit (crowds, food spots,
# standing food, pick-up spots, the shortest waits), the extra points laid on rings about the
# middle as bench_match_whole's LevelAtTheLimits lays them. The limits are read from
# content/levels/LevelData.hpp, so the arena follows them.
#
#   scripts/memory.sh [SEEDS]        (default 4)
#
# Each match is one seed, played as `throng --headless --autoplay` plays it (the ads as they
# come; AD_FILL=0 to 1 sets the share that fills, and so another match) under /usr/bin/time
# (its peak resident set, %M), in a save folder of its own; matches run as many at a time as
# the machine has cores, less one. Prints one line per match, then the largest peak of each
# case against its goal; exits 1 when a case is over its goal. LIMIT=S stops a match that
# takes longer than S seconds of wall clock (default 900); its peak until then still counts,
# and its line says it was stopped.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-4}"
if ! [[ "$seeds" =~ ^[1-9][0-9]*$ ]]; then
    echo "memory: SEEDS must be a whole number from 1 (is '$seeds')" >&2
    exit 2
fi
limit="${LIMIT:-900}"
if ! [[ "$limit" =~ ^[1-9][0-9]*$ ]]; then
    echo "memory: LIMIT must be a whole number of seconds from 1 (is '$limit')" >&2
    exit 2
fi
adFill="${AD_FILL:-}"
if [ -n "$adFill" ] && ! [[ "$adFill" =~ ^(0(\.[0-9]+)?|1(\.0*)?)$ ]]; then
    echo "memory: AD_FILL must be a number from 0 to 1 (is '$adFill')" >&2
    exit 2
fi
for tool in /usr/bin/time jq; do
    if ! command -v "$tool" >/dev/null; then
        echo "memory: $tool is missing (scripts/deps.sh installs it)" >&2
        exit 2
    fi
done
game="$root/build/release/app/throng"

cmake --preset release -S "$root" >/dev/null
cmake --build --preset release --target throng >/dev/null

scratch="$(mktemp -d /tmp/throng-memory.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# The limits as the level reader has them.
limitOf() {
    local value
    value="$(sed -n "s/.*$1 = \([0-9.]*\)f\{0,1\};.*/\1/p" "$root/content/levels/LevelData.hpp")"
    if [ -z "$value" ]; then
        echo "memory: no $1 in content/levels/LevelData.hpp" >&2
        exit 2
    fi
    echo "$value"
}

# A content folder whose Level9 is the arena at the limits: the data files as they ship, but
# for that one.
limits="$scratch/limits-content"
(cd "$root/content" && find . -name '*.json' -print) | while read -r file; do
    mkdir -p "$limits/$(dirname "$file")"
    cp "$root/content/$file" "$limits/$file"
done
jq --argjson floor "$(limitOf kFloorMax)" --argjson crowds "$(limitOf kCrowdsMax)" \
    --argjson food "$(limitOf kFoodPointsMax)" --argjson standing "$(limitOf kStandingFoodMax)" \
    --argjson bonus "$(limitOf kBonusPointsMax)" --argjson foodTime "$(limitOf kFoodTimeMin)" \
    --argjson bonusTime "$(limitOf kBonusTimeMin)" '
    # The golden angle round the middle, radii in five steps of `spacing` from 6.
    def ring($i; $spacing):
        ($i * 2.3999632) as $a | (6 + ($i % 5) * $spacing) as $r
        | [$r * ($a | cos), $r * ($a | sin)];
    def upTo($list; $n; $from; $spacing):
        [range(0; $n) as $i
         | if $i < ($list | length) then $list[$i] else ring($i + $from; $spacing) end];
    ["AIPrefab/Crowd3", "AIPrefab/Crowd4", "AIPrefab/Crowd5"] as $looks
    | .floor = [$floor, $floor]
    | .crowds = [range(0; $crowds) as $i | if $i < (.crowds | length) then .crowds[$i]
                 else {at: ring($i; 9), yaw: (($i * 37) % 360), crowd: $looks[$i % 3]} end]
    | .food.points = upTo(.food.points; $food; 0; 8)
    | .food.standing = upTo(.food.standing // []; $standing; 3; 7.5)
    | .bonus.points = upTo(.bonus.points; $bonus; 7; 8.5)
    | .food.spawn_time = $foodTime | .bonus.spawn_time = $bonusTime
    ' "$root/content/levels/level9.json" >"$limits/levels/level9.json"

# One match: prints "CASE SEED peak=KB frames=N", with "stopped" when the limit ended it.
play() {
    local name="$1" content="$2" seed="$3"
    local data="$scratch/data-$name-$seed" out="$scratch/out-$name-$seed"
    mkdir -p "$data"
    local status=0
    /usr/bin/time -f "peak=%M" -o "$out.time" timeout "$limit" "$game" --headless \
        --scene Level9 --autoplay --seed "$seed" --data-dir "$data" \
        ${adFill:+--ad-fill "$adFill"} ${content:+--content-dir "$content"} \
        >/dev/null 2>"$out.err" || status=$?
    local frames
    frames="$(sed -n 's/^headless run: \([0-9]*\) frames.*/\1/p' "$out.err" | tail -n 1)"
    echo "$name $seed $(grep -o 'peak=[0-9]*' "$out.time" || echo peak=0)" \
        "frames=${frames:-none}$([ "$status" -eq 124 ] && echo " stopped")"
}
export -f play
export game scratch limit adFill

for seed in $(seq 1 "$seeds"); do
    echo "Level9 '' $seed"
    echo "limits $limits $seed"
done | xargs -P "$(($(nproc) > 1 ? $(nproc) - 1 : 1))" -n 3 bash -c 'play "$@"' _ \
    >"$scratch/lines"

sort -k1,1 -k2n "$scratch/lines" | awk '{
    split($3, kv, "="); printf "%-7s seed %-3s peak %7.1f MB  %s%s\n", $1, $2, kv[2] / 1024, $4,
                                                                       $5 ? " " $5 : "" }'
awk -v seeds="$seeds" '
    { split($3, kv, "="); kb = kv[2] + 0; if (kb > worst[$1]) worst[$1] = kb }
    END {
        goal["Level9"] = 20; goal["limits"] = 64
        split("Level9 limits", names, " ")
        over = 0
        for (n = 1; n <= 2; n++) {
            name = names[n]
            mb = worst[name] / 1024
            printf "%-7s largest peak over %d matches: %.1f MB, goal %d MB: %s\n", name, seeds,
                   mb, goal[name], mb <= goal[name] ? "met" : "over"
            if (mb > goal[name]) over = 1
        }
        exit over
    }' "$scratch/lines"
