#!/usr/bin/env bash
# Sets up everything and runs the whole test suite: format check, the suite with warnings as
# errors, then the suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
jobs=$(nproc)

echo "== format"
bash tools/check-format.sh

echo "== build and test"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs")

if [ "${QM_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== sanitizers"
  cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_WERROR=ON -DQM_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build/asan -j"$jobs"
  (cd build/asan && ctest --output-on-failure -j"$jobs")
fi
