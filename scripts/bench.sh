#!/usr/bin/env bash
# Builds the release preset and runs the speed benchmarks the game's goals are read from, one
# after the other on one pinned core, so every figure comes from the same sitting. Each case
# runs ROUNDS times (the game and the bare engines take turns within every round) and is
# printed as its median and its least round (`_min`), with the counters that matter; the full
# output of each program is kept beside it.
#
#   scripts/bench.sh [CORE] [OUT_DIR] [ROUNDS]   (core 2, build/release/bench-results, 5 rounds)
#
# The goals: the physics tick within 1.08 of bare Box2D doing the same work (in time and, under
# `valgrind --tool=callgrind`, in instructions), the busiest frame within 1.2 of bare Box2D and
# Detour, every scaled frame within 1.25, and whole headless matches without ads within 1.2
# (Level9) and 1.3 (Level1) of the bare engines over the same matches (`BM_WholeMatchFloor`).
# On a machine shared with other work the wall and even the processor times stray by more than
# these margins; instruction counts are what to decide by. The busiest frame's timed rounds
# alone, the game's frames and the bare engines' calls apart, with the same seeds every run:
#
#   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*timedIteration*' \
#       build/release/bench/bench_match_frame --benchmark_filter=BM_BusiestMatchFrame \
#       --benchmark_min_time=3
#   callgrind_annotate --inclusive=yes --tree=calling callgrind.out.PID | grep -A12 timedIteration
#
# (`BusyMatch::frame` is the game, `BareBox2D::step`/`applyChanges` and `BareDetour::update`/
# `applyChanges` the floor; `*timedGameTick*` and `*timedBareTick*` do the same for the physics
# tick.)
#
# On the software renderer (llvmpipe under Xvfb, on CORE and the next core with two rasteriser
# threads, as a small CI machine has them), at the detail the game picks there: the Sandbox's
# 2,000 figures at 62 ms a frame or less, 8,000 at most 2.5 times that, and a windowed Level9
# match at 30 frames a second or more. Those two run once each (their own rounds are inside).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
throng_install_deps
cmake --preset release >/dev/null
cmake --build --preset release

core="${1:-2}"
out="${2:-build/release/bench-results}"
rounds="${3:-5}"
if ! [[ "$core" =~ ^[0-9]+$ ]] || [ "$((core + 1))" -ge "$(nproc)" ]; then
    echo "bench.sh: core must be a number below $(($(nproc) - 1)), not '$core'" >&2
    exit 2
fi
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
    echo "bench.sh: rounds must be a whole number from 1, not '$rounds'" >&2
    exit 2
fi
mkdir -p "$out"
echo "pinned to core $core; load: $(cut -d' ' -f1-3 /proc/loadavg)"

# run PROGRAM FILTER COUNTER...: the program's median and least rounds, name and the chosen
# counters.
run() {
    local program="$1" filter="$2"
    shift 2
    taskset -c "$core" "build/release/bench/$program" --benchmark_filter="$filter" \
        --benchmark_repetitions="$rounds" --benchmark_report_aggregates_only=true \
        >"$out/$program.txt" 2>&1
    awk -v keys="$*" '
        BEGIN { n = split(keys, want, " ") }
        /^BM_.*_(median|min) / {
            line = $1
            for (k = 1; k <= n; k++)
                for (i = 2; i <= NF; i++)
                    if (index($i, want[k] "=") == 1) line = line "  " $i
            print line
        }' "$out/$program.txt"
}

run bench_physics_tick 'BM_PhysicsTick/5000/500/manual_time' game_ms_tick bare_ms_tick ratio
run bench_match_frame 'BusiestMatchFrame|ScaledMatchFrame' game_ms_frame bare_ms_frame ratio
run bench_match_whole 'BM_WholeMatch' game_s_per_s floor_game_s_per_s frames_game_s_per_s ratio
run bench_figure_turnover '.' us_per_figure

# windowed PROGRAM FILTER COUNTER...: a window's benchmark, llvmpipe under Xvfb on this core
# and the next with two rasteriser threads; prints each case's line with the chosen counters.
windowed() {
    local program="$1" filter="$2"
    shift 2
    LP_NUM_THREADS=2 taskset -c "$core,$((core + 1))" \
        xvfb-run -a -s "-screen 0 1280x720x24" "build/release/bench/$program" \
        --benchmark_filter="$filter" >"$out/$program.txt" 2>&1
    awk -v keys="$*" '
        BEGIN { n = split(keys, want, " ") }
        /^(BM_|windowedFrame)/ {
            line = $1 "  " $2 " " $3
            for (k = 1; k <= n; k++)
                for (i = 2; i <= NF; i++)
                    if (index($i, want[k] "=") == 1) line = line "  " $i
            print line
        }' "$out/$program.txt"
}

windowed bench_render_sandbox 'windowedFrame/[0-9]+/4/0' cpuMsAllThreads triangles
windowed bench_render_match 'BM_Level9WindowFrame' fps slowestSecondFps cpuMsAllThreads
echo "full output in $out"
