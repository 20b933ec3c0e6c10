#!/usr/bin/env bash
# Builds the release preset and runs the speed benchmarks the game's goals are read from, one
# after the other on one pinned core, so every figure comes from the same sitting. Prints each
# case with the counters that matter; the full output of each program is kept beside it.
#
#   scripts/bench.sh [CORE] [OUT_DIR]     (core 2 and build/release/bench-results by default)
#
# The goals: the physics tick and the busiest frame within 1.15 and 1.5 of bare Box2D and
# Detour doing the same work, the scaled frames within 1.6 from 10 to 40 crowds, and whole
# headless matches at 150 (Level1) and 40 (Level9) game seconds per second.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
throng_install_deps
cmake --preset release >/dev/null
cmake --build --preset release

core="${1:-2}"
out="${2:-build/release/bench-results}"
if ! [[ "$core" =~ ^[0-9]+$ ]] || [ "$core" -ge "$(nproc)" ]; then
    echo "bench.sh: core must be a number below $(nproc), not '$core'" >&2
    exit 2
fi
mkdir -p "$out"
echo "pinned to core $core; load: $(cut -d' ' -f1-3 /proc/loadavg)"

# run PROGRAM FILTER COUNTER...: the program's result lines, name and the chosen counters.
run() {
    local program="$1" filter="$2"
    shift 2
    taskset -c "$core" "build/release/bench/$program" --benchmark_filter="$filter" \
        >"$out/$program.txt" 2>&1
    awk -v keys="$*" '
        BEGIN { n = split(keys, want, " ") }
        /^BM_/ {
            line = $1
            for (k = 1; k <= n; k++)
                for (i = 2; i <= NF; i++)
                    if (index($i, want[k] "=") == 1) line = line "  " $i
            print line
        }' "$out/$program.txt"
}

run bench_physics_tick 'BM_PhysicsTick/5000/500/manual_time' game_ms_tick bare_ms_tick ratio
run bench_match_frame 'BusiestMatchFrame|ScaledMatchFrame/2/' game_ms_frame bare_ms_frame ratio
run bench_match_whole 'BM_WholeMatch' game_s_per_s floor_game_s_per_s frames_game_s_per_s ratio
run bench_figure_turnover '.' us_per_figure
echo "full output in $out"
