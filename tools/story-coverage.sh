#!/usr/bin/env bash
# Plays the autoplay runs a writer's coverage report rests on — best, every target, and whole random
# games of several seeds, side by side — into one record, then lists every story entry none reached.
# Usage: tools/story-coverage.sh [GAME] [SEEDS]   (default: build/release/quillmere, seeds 1-12)
set -u
game=${1:-build/release/quillmere}
seeds=${2:-$(seq 1 12)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
all=$(printf 'badend=%d,' $(seq 1 15))ending=1
play() {  # NAME, then the autoplay's arguments
  local name=$1
  shift
  timeout 600 "$game" --headless --data-dir "$work/data-$name" "$@" --record-coverage "$work/reached-$name" \
    >"$work/out-$name" 2>&1 || true
}
play best --autoplay best &
play every --autoplay best --autoplay-target "$all" &
for s in $seeds; do play "random$s" --autoplay random --seed "$s" & done
wait
cat "$work"/reached-* >"$work/reached"
"$game" --story-coverage "$work/reached"
