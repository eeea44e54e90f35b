#!/usr/bin/env bash
# Runs fuzz targets built by the `fuzz` build target (clang, libFuzzer), QM_FUZZ_JOBS at once (4
# unless set).
#   tools/fuzz.sh SECONDS [TARGET...]     (all targets when none is named)
# Each target grows its own corpus in build/fuzz/corpus/TARGET from the seeds in fuzz/corpus/TARGET;
# a failing input lands in build/fuzz/artifacts/TARGET/, to be kept in fuzz/findings/TARGET once
# fixed. The log of each run, with its executions, is build/fuzz/TARGET.log.
# Status 1 when any target found something in this run (a crash, a leak, a time-out, running out of
# memory) or did not run; what an earlier run left in artifacts/ is not counted again.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?seconds per target}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(save_file story library typewriter input_script config ng_list tracking_reply page_title web_view)
fi
jobs=${QM_FUZZ_JOBS:-4}
mkdir -p build/fuzz
stamp=$(mktemp build/fuzz/.run-XXXXXX)
trap 'rm -f "$stamp" "$stamp".*' EXIT
run() {
  local t=$1
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/artifacts/$t"
  local dirs=("build/fuzz/corpus/$t" "fuzz/corpus/$t")
  [ -d "fuzz/findings/$t" ] && dirs+=("fuzz/findings/$t")
  local status=0
  "build/fuzz/fuzz/qm_fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3000 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$t/" "${dirs[@]}" > "build/fuzz/$t.log" 2>&1 || status=$?
  local execs found
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
  # A unit that is only slow is reported, not a fault: a loaded machine makes them.
  found=$(find "build/fuzz/artifacts/$t" -type f -newer "$stamp" ! -name 'slow-unit-*' | sort)
  echo "$t: $execs executions, $(echo -n "$found" | grep -c . || true) findings"
  if [ -n "$found" ] || [ "$status" -ne 0 ]; then
    echo "$t: FAILED (status $status): $(grep -m1 -E 'ERROR|SUMMARY|runtime error' "build/fuzz/$t.log" || tail -1 "build/fuzz/$t.log")"
    for f in $found; do echo "$t:   $f (keep it in fuzz/findings/$t/ with the fix)"; done
    touch "$stamp.failed"
  fi
}
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
[ ! -e "$stamp.failed" ]
