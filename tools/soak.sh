#!/usr/bin/env bash
# The soak: the monkey plays on one data folder, round after round, and each round is killed
# (SIGKILL) at a random moment or runs out; then the game starts again on the same folder. After
# every round the save must load as it stands: the game starts, no record was found damaged (nothing
# renamed *.damaged-*), no sanitizer spoke, and progress never goes back (the day, the cleared days).
# Usage: tools/soak.sh GAME [ROUNDS] [FRAMES_PER_ROUND]   (prints one summary line; status 1 on a fault)
set -u
game=$1
rounds=${2:-50}
frames=${3:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
day=0 cleared=0 kills=0 played=0
fault() { echo "soak: round $1: $2"; exit 1; }
for ((round = 1; round <= rounds; ++round)); do
  # Killed somewhere in the first two seconds, or left to finish (one round in four).
  if ((RANDOM % 4)); then
    limit="0.$((RANDOM % 10))$((RANDOM % 10))"
    ((RANDOM % 2)) && limit="1.$((RANDOM % 10))"
  else
    limit=600
  fi
  # In a subshell, so that the shell's own "Killed" notice stays out of the output.
  status=$( (timeout -s KILL "$limit" "$game" --headless --data-dir "$data" --autoplay monkey --seed "$round" \
    --frames "$frames" >"$work/out" 2>"$work/err"; echo $?) 2>/dev/null)
  if ((status == 137)); then
    kills=$((kills + 1))
  elif ((status != 0)); then
    fault "$round" "the monkey stopped with status $status: $(tail -3 "$work/err")"
  else
    played=$((played + frames))
  fi
  grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$work/err" && fault "$round" "$(grep -m1 -E 'runtime error|Sanitizer' "$work/err")"
  # A killed game leaves its lock file behind; the lock itself died with it, and the next start takes it.
  timeout 120 "$game" --headless --data-dir "$data" --frames 24 --dump-store >"$work/store" 2>"$work/err" ||
    fault "$round" "the game does not start again: $(tail -3 "$work/err")"
  grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$work/err" && fault "$round" "$(grep -m1 -E 'runtime error|Sanitizer' "$work/err")"
  damaged=$(ls "$data" | grep -c 'damaged' || true)
  ((damaged == 0)) || fault "$round" "a record was found damaged: $(ls "$data")"
  now=$(grep -o '"dayCount": [0-9]*' "$work/store" | grep -o '[0-9]*$')
  done_days=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(sum(1 for x in d.get("clearDays", []) if x))' "$work/store") ||
    fault "$round" "the saved record is not JSON"
  [ -n "$now" ] || fault "$round" "the saved record has no day"
  ((done_days >= cleared)) || fault "$round" "cleared days went back from $cleared to $done_days"
  ((done_days > cleared || now >= day)) || fault "$round" "the day went back from $day to $now"
  day=$now cleared=$done_days
done
echo "soak: $rounds rounds, $kills killed, $played frames played to the end, the save loaded after each (day $day, $cleared cleared)"
