#!/usr/bin/env bash
# Sets up everything, builds the game and starts it. Extra arguments go to the game (see --help).
# Prints one line per step; the whole output of the steps goes to the log it names.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p build
log=build/play.log
: > "$log"

step() {
  local what=$1
  shift
  printf '%s... ' "$what"
  local start=$SECONDS
  if "$@" >> "$log" 2>&1; then
    echo "done ($((SECONDS - start)) s)"
  else
    echo "failed"
    echo "The last lines of $log (the whole log is there):" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

echo "Quillmere: building into build/release; the full log is $log"
step "Checking the Debian packages it needs" bash tools/install-deps.sh
step "Configuring" cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCHMARKS=OFF
step "Building the game, its sounds and the workbench" \
  cmake --build build/release -j"$(nproc)" --target quillmere quillmere-workbench
echo "Starting build/release/quillmere $*"
exec build/release/quillmere "$@"
