#!/usr/bin/env bash
# Plays the autoplay runs a writer's coverage report rests on — best, and curious (which tries the
# locked doors, the empty rooms, every answer and a wrong item) with eight seeds, each once to its own
# ending, and both once through every bad end to ending 1, side by side — into one record, then lists
# every story entry none reached and exits 1 while one is not marked "Unplayed".
# Usage: tools/story-coverage.sh [GAME] [SEEDS]   (default: build/release/quillmere; SEEDS adds whole
#        random games of those seeds, which take minutes each: none unless asked)
set -u
game=${1:-build/release/quillmere}
seeds=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
all=$(printf 'badend=%d,' $(seq 1 15))ending=1
failed=0
play() {  # NAME, then the autoplay's arguments
  local name=$1
  shift
  if ! timeout 600 "$game" --headless --data-dir "$work/data-$name" "$@" --record-coverage "$work/reached-$name" \
    >"$work/out-$name" 2>&1; then
    echo "story-coverage: the run $name ($*) failed: $(tail -c 600 "$work/out-$name")"
    # A random game may meet its frame limit; the others are steered and must arrive.
    case $name in random*) ;; *) touch "$work/failed-$name" ;; esac
  fi
}
play best --autoplay best &
play every --autoplay best --autoplay-target "$all" &
# Curious seeds 1 to 8: without each subset of what a night asks about, and each stage answer.
for s in 1 2 3 4 5 6 7 8; do play "curious$s" --autoplay curious --seed "$s" & done
play curious-every --autoplay curious --autoplay-target "$all" &
for s in $seeds; do play "random$s" --autoplay random --seed "$s" & done
wait
# A run that got stuck reached less than it should: the report would blame the story for it.
if compgen -G "$work/failed-*" >/dev/null; then failed=1; fi
cat "$work"/reached-* >"$work/reached"
"$game" --story-coverage "$work/reached" || failed=1
exit $failed
