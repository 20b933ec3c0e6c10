#!/usr/bin/env bash
# Takes the screenshot set of the README under a virtual X server: the menu, the shop on each
# item type, the maps, the settings, an early and a late match on two levels, a power-up at
# work, a results screen, the revive offer, the reward wheel and the pause panel, at 1280x720
# and (in the 800x600 subfolder) at 800x600.
#
# A picture run steps a fixed frame time on the seeded virtual clock, so a seed shows the same
# match every time. The pictures of a moment (a power on the player's crowd, the revive offer,
# the wheel, the results, the last seconds) stop the game where it first shows (--until), and
# the seed is found by headless runs of the same screen size, which take seconds: whatever the
# arena or the physics do to the seeded matches, the pictures keep showing what they are for.
# The menu's panels are opened by clicks (xdotool) while the run goes.
#
#   scripts/screenshots.sh [build folder] [output folder]
#
# Defaults: build/release and docs/screenshots. Runs go four at a time. ONLY="menu wheel"
# takes those alone.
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

# shot NAME WIDTH HEIGHT INPUT GAME-OPTIONS...
# INPUT is "-" or a ";"-separated list of "seconds:where", each waiting that long and then
# clicking, or "seconds:key:NAME", pressing that key; where is an anchor (fractions of the
# window) and an offset in pixels of the 1280x720 layout, as the UI places its controls:
# "1,0.5,-170,-40" is 170 px left of the right edge and 40 px above the middle, scaled as the
# UI scales.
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
        "$game" --width "$width" --height "$height" --data-dir "$data" --screenshot "$file" "$@" \
            >"$data/log" 2>&1 &
        pid=$!
        if [[ "$clicks" != - ]]; then
            xdotool search --sync --onlyvisible --name . >/dev/null 2>&1 || true
            scale=$(awk -v w="$width" -v h="$height" "BEGIN { s = w / 1280; t = h / 720; print (s < t ? s : t) }")
            IFS=";" read -ra all <<<"$clicks"
            for click in "${all[@]}"; do
                at="${click%%:*}" where="${click#*:}"
                sleep "$at"
                if [[ "$where" == key:* ]]; then
                    xdotool key "${where#key:}"
                    continue
                fi
                IFS=, read -r ax ay ox oy <<<"$where"
                x=$(awk -v a="$ax" -v o="$ox" -v w="$width" -v s="$scale" "BEGIN { printf \"%d\", a * w + o * s }")
                y=$(awk -v a="$ay" -v o="$oy" -v h="$height" -v s="$scale" "BEGIN { printf \"%d\", a * h + o * s }")
                xdotool mousemove "$x" "$y" mousedown 1 sleep 0.2 mouseup 1
            done
        fi
        wait "$pid" && [[ -s "$file" ]]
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

# Matches step 0.05 s a frame: the seed search plays whole matches in seconds.
match=(--autoplay --frame-time 0.05)
# Three matches through every screen: the revive offer and the wheel come in one of them.
screens=(--autoplay --matches 3 --frame-time 0.05)

# seed WIDTH HEIGHT MOMENT GAME-OPTIONS...: the first seed from 1 whose headless run at that
# screen size reaches MOMENT; the run stops there, so a search costs a match or less a seed.
seed() {
    local width="$1" height="$2" moment="$3"
    shift 3
    local data="$scratch/seed-$moment-$width-$BASHPID"
    for s in $(seq 1 40); do
        rm -rf "$data"
        if "$game" --headless --width "$width" --height "$height" --data-dir "$data" \
            --seed "$s" --until "$moment" --frames 20000 "$@" >/dev/null 2>&1; then
            echo "$s"
            return 0
        fi
    done
    echo "screenshots: no seed from 1 to 40 reaches $moment with $*" >&2
    return 1
}

# moment NAME WIDTH HEIGHT MOMENT+FRAMES GAME-OPTIONS...: the picture FRAMES after MOMENT
# first shows, on the first seed that reaches it.
moment() {
    local name="$1" width="$2" height="$3" when="$4"
    shift 4
    local found
    found=$(seed "$width" "$height" "${when%%+*}" "$@") || return 1
    echo "screenshots: $name at ${width}x${height} is seed $found" >&2
    shot "$name" "$width" "$height" - --seed "$found" --until "$when" --frames 20000 "$@"
}

failed=0
# Four runs at a time: each is a whole game drawing on the software renderer.
queue() {
    if [[ -n "${ONLY:-}" && " $ONLY " != *" $2 "* ]]; then
        return 0
    fi
    while (($(jobs -rp | wc -l) >= 4)); do
        wait -n || failed=1
    done
    "$@" &
}

for size in "1280 720" "800 600"; do
    read -r w h <<<"$size"
    # The longest first, so the four lanes finish together.
    # One frame after each panel first shows clear of the video's shade: the panel has set
    # itself up (the wheel's coins, the offer's buttons) and the markers over the arena know
    # it covers them; the bot, which presses on at once, has its press only going down.
    queue moment wheel "$w" "$h" wheel+1 "${screens[@]}"
    queue moment second-chance "$w" "$h" second-chance+1 "${screens[@]}"
    # Ten seconds before the end, the clock red and beating.
    queue moment level2-late "$w" "$h" last-seconds+100 --scene Level2 "${match[@]}"
    queue moment level4-late "$w" "$h" last-seconds+100 --scene Level4 "${match[@]}"
    # The leave button is up 2.5 s after the results show; with no ad to fill, no full-page
    # ad covers them.
    queue moment results "$w" "$h" victory+60 --scene Level1 --ad-fill 0 "${match[@]}"
    # A second after the pick-up, its effect grown.
    queue moment power-up "$w" "$h" power+20 --scene Level1 "${match[@]}"
    queue shot level2-early "$w" "$h" - --scene Level2 --seed 1 --frames 240 "${match[@]}"
    queue shot level4-early "$w" "$h" - --scene Level4 --seed 1 --frames 240 "${match[@]}"
    # Escape in the middle of a match; the picture waits for the panel, however long the game
    # took to start.
    queue shot pause "$w" "$h" "12:key:Escape" --scene Level1 --seed 1 --until pause+3 --frames 20000 "${match[@]}"
    queue shot menu "$w" "$h" - "${menu_frames[@]}"
    queue shot shop-skins "$w" "$h" "5:$shop_button;2:$next_item" "${menu_frames[@]}"
    queue shot shop-effects "$w" "$h" "5:$shop_button;2:$effects_tab;1:$next_item" "${menu_frames[@]}"
    queue shot shop-weapons "$w" "$h" "5:$shop_button;2:$weapons_tab;1:$next_item;1:$next_item" "${menu_frames[@]}"
    queue shot maps "$w" "$h" "5:$maps_button" "${menu_frames[@]}"
    queue shot settings "$w" "$h" "5:$settings_button" "${menu_frames[@]}"
done
while (($(jobs -rp | wc -l) > 0)); do
    wait -n || failed=1
done
exit "$failed"
