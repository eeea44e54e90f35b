#!/bin/bash
# Idle CPU against the floor, under the display already running (bench/figures.sh starts Xvfb): the
# bare window (bench/runtime/bare_window) runs throughout, and beside it the game waits, one screen
# after another: the title, the opening's first line, a line of the first morning talk after the
# line-up zoom, the research map, the notebook open over it, a room. Each is reached by an --input
# script (real clock) in a data folder of its own; the map, notebook and room start from a save that
# the headless autoplay left on the first day's map. CPU is user + system time of all threads from
# /proc/PID/stat over three windows of 10 s, the game's and the floor's over the same windows; the
# medians are printed. QM_IDLE_SCREENS="title line" measures only those.
# Usage: bench/idle.sh BARE_WINDOW GAME [GAME...]   (several games: each measured in turn)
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

map='until TitleScene
wait 100
tap titleMC.startButton
until ResearchScene 900
wait 60'
echo "$map" >"$work/map.txt"
{ echo "$map"; echo "tap noteButton"; } >"$work/notebook.txt"
{ echo "$map"; echo "tap floor1Button"; echo "wait 30"; echo "tap mapFloor1.roomButton1_1"; } >"$work/room.txt"

"$bare" &
bare_pid=$!
cpu() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# One window at a time beside the bare one: a game that loses the focus holds still, so games
# measured side by side would be measured paused. Each screen is reached by its script (the zoomed
# line taps for 85 s), settles, and is measured with the floor over the same three 10 s windows.
n=0
for game in "$@"; do
  n=$((n + 1))
  for screen in ${QM_IDLE_SCREENS:-title line zoomed map notebook room}; do
    data="$work/data-$n-$screen"
    mkdir -p "$data"
    case $screen in map | notebook | room)  # from a save on the first day's map
      "$game" --headless --autoplay best --autoplay-until ResearchScene --data-dir "$data" >/dev/null ;;
    esac
    log=/dev/null
    [ -n "${QM_IDLE_LOGS:-}" ] && log="$QM_IDLE_LOGS/game$n-$screen.log"  # a folder for the games' stderr
    "$game" --data-dir "$data" --scale 1 --input "$work/$screen.txt" >/dev/null 2>"$log" &
    pid=$!
    case $screen in zoomed) sleep 100 ;; title) sleep 12 ;; line) sleep 28 ;; *) sleep 40 ;; esac
    game_samples="" bare_samples=""
    for round in 1 2 3; do
      g0=$(cpu $pid) b0=$(cpu $bare_pid)
      sleep 10
      g1=$(cpu $pid) b1=$(cpu $bare_pid)
      [ -d "/proc/$pid" ] || echo "game$n-$screen stopped: its figure does not count (see QM_IDLE_LOGS)" >&2
      game_samples="$game_samples $(echo "scale=2; ($g1 - $g0) * 100 / ($hz * 10)" | bc)"
      bare_samples="$bare_samples $(echo "scale=2; ($b1 - $b0) * 100 / ($hz * 10)" | bc)"
    done
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    median() { echo "$1" | tr ' ' '\n' | grep -v '^$' | sort -n | sed -n 2p; }
    echo "game$n-$screen: $(median "$game_samples") % of a core (rounds:$game_samples); bare window $(median "$bare_samples") % (rounds:$bare_samples)"
  done
done
