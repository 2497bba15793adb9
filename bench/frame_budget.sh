#!/usr/bin/env bash
# The frame budget, side by side: the game's own --bench-frames during an autoplayed run, for
# each window size and level, on two cores with two rasteriser threads (the budget's machine)
# and on all cores. With a second program (an older build) the two take turns, so a machine
# that drifts drifts for both. Prints the one-line figure of each run.
#
#   bench/frame_budget.sh [PROGRAM] [BEFORE_PROGRAM]
#   env: LEVELS="1 10" SIZES="540x960 1080x1920" FRAMES=300 CORES="two all"
set -euo pipefail
program=${1:-build/dev/shoe-runner}
before=${2:-}
levels=${LEVELS:-"1 10"}
sizes=${SIZES:-"540x960 1080x1920"}
frames=${FRAMES:-300}
cores=${CORES:-"two all"}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A fresh store that starts at the given level.
prepare() {
    local dir=$1 level=$2
    rm -rf "$dir"
    "$program" --headless --frames 1 --data-dir "$dir" --fresh >/dev/null 2>&1
    sqlite3 "$dir/store.db" "INSERT OR REPLACE INTO prefs(key, value) VALUES('Level', $level);"
}

run() {
    local exe=$1 size=$2 level=$3 where=$4 dir="$scratch/store"
    prepare "$dir" "$level"
    local w=${size%x*} h=${size#*x}
    local cmd=("$exe" --bench-frames "$frames" --autoplay --data-dir "$dir" --width "$w" --height "$h")
    if [ "$where" = two ]; then
        LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy taskset -c 0,1 xvfb-run -a -s "-screen 0 2200x2200x24" "${cmd[@]}"
    else
        SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 2200x2200x24" "${cmd[@]}"
    fi 2>/dev/null | tail -n 3
}

for where in $cores; do
    for size in $sizes; do
        for level in $levels; do
            for exe in ${before:+"$before"} "$program"; do
                label="after"
                [ -n "$before" ] && [ "$exe" = "$before" ] && label="before"
                echo "== $label  level $level  $size  $where cores"
                run "$exe" "$size" "$level" "$where"
            done
        done
    done
done
