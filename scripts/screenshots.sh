#!/usr/bin/env bash
# Takes the screenshot set of the README under a virtual X server: the menu, the shop on each
# item type, the maps, the settings, an early and a late match on two levels, a power-up at
# work, a results screen, the revive offer and the reward wheel. Each picture is a seeded run
# of the game's own options (--scene, --autoplay, --frames, --screenshot) from a fresh save
# folder; the menu's panels are opened by clicks (xdotool) while the run goes.
#
#   scripts/screenshots.sh [build folder] [output folder]
#
# Defaults: build/release and docs/screenshots. Pictures come at 1280x720 and, in the
# 800x600 subfolder, at 800x600. Runs go four at a time. ONLY="menu wheel" takes those alone.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
out="${2:-$root/docs/screenshots}"
game="$build/app/throng"
scratch="$(mktemp -d /tmp/throng-shots.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "screenshots: $tool is missing; scripts/deps.sh installs it" >&2
        exit 1
    fi
done
if [[ ! -x "$game" ]]; then
    echo "screenshots: no game at $game; build the release preset first" >&2
    exit 1
fi
mkdir -p "$out/800x600"

# shot NAME WIDTH HEIGHT CLICKS GAME-OPTIONS...
# CLICKS is "-" or a ";"-separated list of "seconds:where", each waiting that long and then
# clicking; where is an anchor (fractions of the window) and an offset in pixels of the
# 1280x720 layout, as the UI places its controls: "1,0.5,-170,-40" is 170 px left of the right
# edge and 40 px above the middle, scaled as the UI scales.
shot() {
    local name="$1" width="$2" height="$3" clicks="$4"
    shift 4
    local file="$out/$name.png"
    [[ "$width" == 1280 ]] || file="$out/800x600/$name.png"
    local data="$scratch/$name-$width"
    rm -rf "$data" "$file" && mkdir -p "$data"
    xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash -c '
        game="$1" width="$2" height="$3" clicks="$4" file="$5" data="$6"
        shift 6
        own=(--data-dir "$data")
        [[ " $* " == *" --replay "* ]] && own=()
        "$game" --width "$width" --height "$height" "${own[@]}" --screenshot "$file" "$@" \
            >"$data/log" 2>&1 &
        pid=$!
        if [[ "$clicks" != - ]]; then
            xdotool search --sync --onlyvisible --name . >/dev/null 2>&1 || true
            scale=$(awk -v w="$width" -v h="$height" "BEGIN { s = w / 1280; t = h / 720; print (s < t ? s : t) }")
            IFS=";" read -ra all <<<"$clicks"
            for click in "${all[@]}"; do
                at="${click%%:*}" where="${click#*:}"
                IFS=, read -r ax ay ox oy <<<"$where"
                x=$(awk -v a="$ax" -v o="$ox" -v w="$width" -v s="$scale" "BEGIN { printf \"%d\", a * w + o * s }")
                y=$(awk -v a="$ay" -v o="$oy" -v h="$height" -v s="$scale" "BEGIN { printf \"%d\", a * h + o * s }")
                sleep "$at"
                xdotool mousemove "$x" "$y" mousedown 1 sleep 0.2 mouseup 1
            done
        fi
        # A playback stopped short of its recording says so and exits with a fault; the
        # picture is what counts.
        wait "$pid" || true
        [[ -s "$file" ]]
    ' _ "$game" "$width" "$height" "$clicks" "$file" "$data" "$@" || {
        echo "screenshots: $name at ${width}x${height} failed; its log:" >&2
        cat "$data/log" >&2
        return 1
    }
    echo "$file"
}

# Where the menu's controls are (anchor x, anchor y, offset x, offset y).
shop_button="1,0.5,-170,-40"
maps_button="1,0.5,-170,60"
settings_button="1,0,-120,118"
effects_tab="0.5,0,-60,52"
weapons_tab="0.5,0,130,52"
next_item="0.5,0.5,330,-20"
menu_frames=(--frames 420 --frame-time 0.0166)

# A window run plays on the real clock, so a match goes its own way each time. The match
# pictures at 1280x720 are therefore recorded headless first (seeded, on the virtual clock,
# quick) and played back in the window up to the frame wanted: the same moment every time.
# recorded NAME FRAMES...: records the run once into $scratch/NAME.replay.
recorded() {
    local name="$1"
    shift
    local data="$scratch/record-$name"
    mkdir -p "$data"
    "$game" --headless --frame-time 0.05 --data-dir "$data" --record "$scratch/$name.replay" \
        "$@" >"$data/log" 2>&1 || {
        echo "screenshots: recording $name failed; its log:" >&2
        cat "$data/log" >&2
        return 1
    }
}
recorded level2 --scene Level2 --autoplay --seed 5 --frames 1300
recorded level4 --scene Level4 --autoplay --seed 2 --frames 1300
# Seed 1 on Level1 picks up the invisibility at 25 seconds.
recorded level1 --scene Level1 --autoplay --seed 1 --frames 1300
recorded victory --scene Level1 --autoplay --seed 7 --frames 1300
# Three matches through every screen: seed 5 is offered a revive in its first match, seed 3
# reaches the wheel in its third.
recorded revive --autoplay --matches 3 --seed 5
recorded wheel --autoplay --matches 3 --seed 3
replay() { echo --replay "$scratch/$1.replay" --frames "$2"; }

failed=0
# Four runs at a time: each is a whole game drawing on the software renderer.
queue() {
    if [[ -n "${ONLY:-}" && " $ONLY " != *" $1 "* ]]; then
        return 0
    fi
    while (($(jobs -rp | wc -l) >= 4)); do
        wait -n || failed=1
    done
    shot "$@" &
}

# The longest first, so the four lanes finish together.
# shellcheck disable=SC2046
queue wheel 1280 720 - $(replay wheel 2355)
# shellcheck disable=SC2046
queue level2-late 1280 720 - $(replay level2 1150)
# shellcheck disable=SC2046
queue level4-late 1280 720 - $(replay level4 1000)
# shellcheck disable=SC2046
queue power-up 1280 720 - $(replay level1 530)
# shellcheck disable=SC2046
queue results 1280 720 - $(replay victory 425)
# shellcheck disable=SC2046
queue second-chance 1280 720 - $(replay revive 373)
# shellcheck disable=SC2046
queue level2-early 1280 720 - $(replay level2 200)
# shellcheck disable=SC2046
queue level4-early 1280 720 - $(replay level4 200)
for size in "1280 720" "800 600"; do
    read -r w h <<<"$size"
    queue menu "$w" "$h" - "${menu_frames[@]}"
    queue shop-skins "$w" "$h" "5:$shop_button;2:$next_item" "${menu_frames[@]}"
    queue shop-effects "$w" "$h" "5:$shop_button;2:$effects_tab;1:$next_item" "${menu_frames[@]}"
    queue shop-weapons "$w" "$h" "5:$shop_button;2:$weapons_tab;1:$next_item;1:$next_item" "${menu_frames[@]}"
    queue maps "$w" "$h" "5:$maps_button" "${menu_frames[@]}"
    queue settings "$w" "$h" "5:$settings_button" "${menu_frames[@]}"
done
# At 800x600 the matches are window runs of their own: a recording keeps its screen size.
queue level1-early 800 600 - --scene Level1 --autoplay --seed 11 --frames 400 --frame-time 0.0166
queue level4-early 800 600 - --scene Level4 --autoplay --seed 11 --frames 400 --frame-time 0.0166
# A minute's match has always ended by 65 seconds.
queue results 800 600 - --scene Level1 --autoplay --seed 7 --frames 1300 --frame-time 0.05
while (($(jobs -rp | wc -l) > 0)); do
    wait -n || failed=1
done
exit "$failed"
