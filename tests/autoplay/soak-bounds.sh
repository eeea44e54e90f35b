# The soak's judgement of frame reports, on a stand-in game that writes the figures each case needs:
# figures within the bounds pass; a frame over the budget, a later round peaking above the first
# rounds and a long round growing in its second half each fail and say so.
# Arguments: the soak script, a scratch folder.
soak=$1
tmp=$2
rm -rf "$tmp" && mkdir -p "$tmp" || exit 1
# The stand-in: a monkey round writes its report from CASE and the round's seed; a start with
# --dump-store prints a saved record of day 1.
cat >"$tmp/game" <<'GAME'
#!/usr/bin/env bash
report="" seed=0
while [ $# -gt 0 ]; do
  case $1 in
    --frame-report) report=$2; shift ;;
    --seed) seed=$2; shift ;;
  esac
  shift
done
if [ -z "$report" ]; then echo '{"dayCount": 1, "clearDays": [null, false]}'; exit 0; fi
longest=12.5 peak=150000 grow=0
# Rounds 1 and 4 (the first and the last) are never killed: the figures that must be judged are theirs.
case "$CASE:$seed" in
  slow:1) longest=400.25 ;;
  later:4) peak=250000 ;;
  growing:4) grow=100000 ;;
esac
{
  echo "state final"; echo "frames 12000"; echo "longest_frame_ms $longest"; echo "longest_frame_at 77"
  echo "rss_peak_kb $((peak + grow))"; echo "reached_day 1"
  for i in 1 2 3 4 5 6 7 8 9 10; do echo "rss_kb $((i * 1200)) $((i > 5 ? peak + grow : peak))"; done
} >"$report"
GAME
chmod +x "$tmp/game"
failures=0
check() {  # case, expected status, expected text
  CASE=$1 QM_SOAK_FRAME_MS=250 QM_SOAK_GROWTH_MB=48 bash "$soak" "$tmp/game" 4 12000 >"$tmp/out" 2>&1
  status=$?
  if [ $status -ne "$2" ] || ! grep -qF -- "$3" "$tmp/out"; then
    echo "FAILED: case $1: status $status (wanted $2): $(cat "$tmp/out") (wanted: $3)"
    failures=$((failures + 1))
  fi
}
check fine 0 "longest frame 12.5 ms"
check slow 1 "round 1: frame 77 took 400.25 ms of work, over the budget of 250 ms"
check later 1 "memory is not flat: a later round peaked at 250000 KiB, the first rounds at 150000 KiB"
check growing 1 "round 4: memory is not flat: the resident size grew from 150000 KiB (first half) to 250000 KiB at frame 7200"
rm -rf "$tmp"
[ $failures -eq 0 ]
