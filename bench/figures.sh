#!/bin/bash
# The runtime's cost, measured on the windowed game under a virtual X server (Xvfb, 24-bit):
#   1. launch to first frame (launch_bench, ten launches on a data folder that has been used),
#   2. idle CPU over 10 s on a waiting dialogue screen (the opening's first line, typed),
#   3. peak memory (VmHWM) over title -> opening -> meeting, with the mappings that hold it,
#   4. renderer frame times (render_bench), among them the whole stage at 1280 x 1920,
#   5. idle CPU beside a bare SDL window (bench/idle.sh), one waiting screen at a time: the title, a
#      line, a line after the line-up zoom, the map, the notebook, a room,
#   6. a whole `best` game headless on one core, data folder on the disk against tmpfs (/dev/shm),
#      three interleaved rounds, and what one save costs (store_bench) on the same disk.
# 2 and 3 run for both presenters: the window surface (default) and GL (QUILLMERE_PRESENT=gl).
# Usage: bench/figures.sh [BUILD_DIR]   (default build/bench, configured as Release if missing)
# Needs xvfb-run and xdotool (apt-get install xvfb xdotool). Sound goes to SDL's dummy driver.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
if [ ! -x "$build/quillmere" ] || [ ! -x "$build/bench/runtime/bare_window" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j4 --target quillmere launch_bench bare_window render_bench store_bench >/dev/null
fi
game=$(realpath "$build/quillmere")
export SDL_AUDIODRIVER=dummy

if [ -z "${QM_FIGURES_INSIDE_X:-}" ]; then
  QM_FIGURES_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
start_game() {  # data dir, extra args...; sets pid and wid
  local data=$1
  shift
  "$game" --data-dir "$data" --scale 1 "$@" 2>/dev/null &
  pid=$!
  wid=$(xdotool search --sync --onlyvisible --name Quillmere | head -1)
  sleep 4  # the cover opens and the title's animation finishes
}
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
stop_game() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

echo "== launch to first frame"
warm=$(mktemp -d)
"$build/bench/runtime/launch_bench" 1 "$game" --data-dir "$warm" --scale 1 >/dev/null  # first run writes the save
"$build/bench/runtime/launch_bench" 10 "$game" --data-dir "$warm" --scale 1

for presenter in surface gl; do
  export QUILLMERE_PRESENT=$presenter
  echo "== idle on a waiting dialogue screen ($presenter)"
  start_game "$(mktemp -d)"
  click 320 740  # the title's start button
  sleep 9        # the cover, then the opening's first line is typed and waits for a tap
  t0=$(cpu_ticks "$pid")
  sleep 10
  t1=$(cpu_ticks "$pid")
  echo "idle CPU over 10 s: $(echo "scale=1; ($t1 - $t0) * 100 / ($(getconf CLK_TCK) * 10)" | bc) % of a core," \
    "threads: $(awk '/Threads/ {print $2}' "/proc/$pid/status")"
  stop_game

  echo "== peak memory, title -> opening -> meeting ($presenter)"
  data=$(mktemp -d)
  start_game "$data"
  click 320 740
  for _ in $(seq 150); do  # a tap on the dialogue frame every half second reaches the meeting
    sleep 0.5
    click 320 850
  done
  sleep 2
  echo "peak memory (VmHWM): $(awk '/VmHWM/ {print $2, $3}' "/proc/$pid/status")"
  echo "largest mappings now (kB of resident memory):"
  awk '/^[0-9a-f]+-[0-9a-f]+ / {name = ($6 == "" ? "[anonymous]" : $6)} /^Rss:/ {rss[name] += $2}
       END {for (n in rss) print rss[n], n}' "/proc/$pid/smaps" | sort -rn | head -8 | sed 's/^/  /'
  stop_game
done
unset QUILLMERE_PRESENT

echo "== renderer frames"
"$build/bench/render/render_bench" --benchmark_filter='FullFrame|UnchangedFrame|Typewriter' \
  --benchmark_format=console 2>/dev/null | grep -E 'median|Unchanged|Typewriter'

echo "== idle beside a bare window, one screen at a time"
bench/idle.sh "$build/bench/runtime/bare_window" "$game"

echo "== a whole best game headless, one core: disk against tmpfs"
for round in 1 2 3; do
  line="round $round:"
  for base in "$build" /dev/shm; do
    data=$(mktemp -d "$base/qm-figures-XXXXXX")
    t0=$(date +%s.%N)
    taskset -c 1 "$game" --headless --autoplay best --data-dir "$data" >/dev/null 2>&1
    t1=$(date +%s.%N)
    rm -rf "$data"
    line="$line $([ "$base" = /dev/shm ] && echo tmpfs || echo disk) $(printf %.2f "$(echo "$t1 - $t0" | bc)") s"
  done
  echo "$line"
done
QM_BENCH_DIR="$build" "$build/bench/store/store_bench" --benchmark_filter='Flush|RawReplace' 2>/dev/null | grep median
