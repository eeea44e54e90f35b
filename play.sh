#!/usr/bin/env bash
# Sets up everything, builds the game and starts it. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target quillmere quillmere-workbench
exec build/release/quillmere "$@"
