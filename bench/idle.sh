#!/bin/bash
# Idle CPU side by side, under the display already running (bench/figures.sh starts Xvfb): the bare
# window (bench/runtime/bare_window) beside the game waiting on the title, on the opening's first
# line and on a line of the first morning talk after the line-up zoom, all running at once, each
# reached by an --input script (real clock) in a data folder of its own. CPU is user + system time
# of all threads from /proc/PID/stat over three windows of 10 s; the median is printed.
# Usage: bench/idle.sh BARE_WINDOW GAME [GAME...]   (several games: measured together, compared)
set -euo pipefail
bare=$1
shift
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

: >"$work/title.txt"  # the title: nothing to do
{ echo "until TitleScene"; echo "wait 100"; echo "tap titleMC.startButton"; echo "until OPScene"; echo "wait 300"; } \
  >"$work/line.txt"
{
  echo "until TitleScene"; echo "wait 100"; echo "tap titleMC.startButton"; echo "until OPScene"
  for _ in $(seq 170); do echo "wait 12"; echo "tapxy 320 850"; done  # a member's line, the stage zoomed
} >"$work/zoomed.txt"

names=(bare) pids=()
"$bare" & pids+=($!)
n=0
for game in "$@"; do
  n=$((n + 1))
  for screen in title line zoomed; do
    mkdir -p "$work/data-$n-$screen"
    log=/dev/null
    [ -n "${QM_IDLE_LOGS:-}" ] && log="$QM_IDLE_LOGS/game$n-$screen.log"  # a folder for the games' stderr
    "$game" --data-dir "$work/data-$n-$screen" --scale 1 --input "$work/$screen.txt" >/dev/null 2>"$log" &
    pids+=($!)
    names+=("game$n-$screen")
    # One at a time through the cover: a scene change waits for 20 frames shown within a second,
    # which games starting together on a busy machine may not manage.
    sleep 8
  done
done
# The zoomed script, started last, taps for 170 x 12 frames at 24 a second; then everything waits.
sleep 95
declare -A samples
for round in 1 2 3; do
  declare -A t0
  for i in "${!pids[@]}"; do t0[$i]=$(awk '{print $14 + $15}' "/proc/${pids[$i]}/stat" 2>/dev/null || echo 0); done
  sleep 10
  for i in "${!pids[@]}"; do
    t1=$(awk '{print $14 + $15}' "/proc/${pids[$i]}/stat" 2>/dev/null || echo "${t0[$i]}")
    [ -d "/proc/${pids[$i]}" ] || echo "${names[$i]} stopped: its figure does not count (see QM_IDLE_LOGS)" >&2
    samples[$i]="${samples[$i]:-} $(echo "scale=2; ($t1 - ${t0[$i]}) * 100 / ($hz * 10)" | bc)"
  done
done
for i in "${!pids[@]}"; do
  median=$(echo "${samples[$i]}" | tr ' ' '\n' | grep -v '^$' | sort -n | sed -n 2p)
  echo "${names[$i]}: ${median} % of a core (rounds:${samples[$i]})"
done
