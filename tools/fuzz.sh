#!/usr/bin/env bash
# Runs fuzz targets built by the `fuzz` build target (clang, libFuzzer), at most four at once.
#   tools/fuzz.sh SECONDS [TARGET...]     (all targets when none is named)
# Each target grows its own corpus in build/fuzz/corpus/TARGET from the seeds in fuzz/corpus/TARGET;
# a failing input lands in build/fuzz/artifacts/TARGET/, to be kept in fuzz/findings/TARGET once
# fixed. The log of each run, with its executions, is build/fuzz/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?seconds per target}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(save_file story library typewriter input_script config ng_list tracking_reply page_title web_view)
fi
run() {
  local t=$1
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/artifacts/$t"
  local dirs=("build/fuzz/corpus/$t" "fuzz/corpus/$t")
  [ -d "fuzz/findings/$t" ] && dirs+=("fuzz/findings/$t")
  "build/fuzz/fuzz/qm_fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3000 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$t/" "${dirs[@]}" > "build/fuzz/$t.log" 2>&1 || true
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "$t: $execs executions, $(find "build/fuzz/artifacts/$t" -type f | wc -l) findings"
}
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge 4 ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
