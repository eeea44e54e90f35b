#!/usr/bin/env bash
# Sets up everything and runs the whole test suite: format check, the suite with warnings as
# errors, a short libFuzzer run of every fuzz target (clang), then the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer. QM_SKIP_FUZZ=1 and QM_SKIP_SANITIZERS=1 leave
# those steps out; QM_FUZZ_SECONDS sets each target's run (25 s).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
jobs=$(nproc)

echo "== format"
bash tools/check-format.sh

echo "== build and test"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_WITH_ESPEAK=ON >/dev/null
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs")

if [ "${QM_SKIP_FUZZ:-0}" != 1 ]; then
  # The suite replays the seeds and findings through every target; this is a short real search for
  # new ones, all targets at once where the cores allow. A finding fails the suite (tools/fuzz.sh).
  echo "== fuzz"
  cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQM_FUZZ=ON -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build/fuzz --target fuzzers -j"$jobs"
  QM_FUZZ_JOBS=$jobs bash tools/fuzz.sh "${QM_FUZZ_SECONDS:-25}"
fi

if [ "${QM_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== sanitizers"
  cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_WERROR=ON -DQM_BUILD_BENCHMARKS=OFF \
    -DQM_WITH_ESPEAK=ON >/dev/null
  cmake --build build/asan -j"$jobs"
  (cd build/asan && ctest --output-on-failure -j"$jobs")
fi
