#!/usr/bin/env bash
# The soak: the monkey plays on one data folder, round after round, and each round is killed
# (SIGKILL) at a random moment or runs out; then the game starts again on the same folder. After
# every round the save must load as it stands: the game starts, no record was found damaged (nothing
# renamed *.damaged-*), no sanitizer spoke, and progress never goes back (the day, the cleared days).
# The first and the last round always play to the end.
#
# Each round writes a frame report (--frame-report), which the soak holds to two bounds:
# - no frame's work (input, clips, frame handlers, drawing) takes longer than QM_SOAK_FRAME_MS
#   (default 500 ms: twelve frames at 24 per second; building a scene takes 50 to 110 ms on an idle
#   machine, and up to three times that on a loaded one);
# - memory stays flat: the peak of every round played to the end is at most QM_SOAK_GROWTH_MB
#   (default 48 MiB) above the highest peak of the first quarter of those rounds, and within a round
#   long enough to have filled its caches (eight lines of its memory series) the second half's
#   highest resident size is at most that much above the first half's.
# A killed round still counts the frames its report had written (it is rewritten every 2400 frames).
# Usage: tools/soak.sh GAME [ROUNDS] [FRAMES_PER_ROUND]   (prints one summary line; status 1 on a fault)
set -u
game=$1
rounds=${2:-50}
frames=${3:-20000}
budget_ms=${QM_SOAK_FRAME_MS:-500}
growth_mb=${QM_SOAK_GROWTH_MB:-48}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data" "$work/pictures"
# What the monkey shares or photographs goes into the soak's own folder, not the player's pictures.
export XDG_PICTURES_DIR="$work/pictures"
day=0 cleared=0 kills=0 played=0 to_end=0 reached=1
longest=0 longest_round=0
peaks=()  # rss_peak_kb of the rounds played to the end, in order
fault() { echo "soak: round $1: $2"; exit 1; }
# One figure of the round's report ("-" or missing counts as unknown).
figure() { awk -v k="$1" '$1 == k { print $2; exit }' "$work/report"; }
for ((round = 1; round <= rounds; ++round)); do
  # Killed somewhere in the first two seconds, or left to finish (one round in four).
  if ((round > 1 && round < rounds && RANDOM % 4)); then
    limit="0.$((RANDOM % 10))$((RANDOM % 10))"
    ((RANDOM % 2)) && limit="1.$((RANDOM % 10))"
  else
    limit=600
  fi
  rm -f "$work/report"
  # In a subshell, so that the shell's own "Killed" notice stays out of the output.
  status=$( (timeout -s KILL "$limit" "$game" --headless --data-dir "$data" --autoplay monkey --seed "$round" \
    --frames "$frames" --frame-report "$work/report" >"$work/out" 2>"$work/err"; echo $?) 2>/dev/null)
  if ((status == 137)); then
    kills=$((kills + 1))
  elif ((status != 0)); then
    fault "$round" "the monkey stopped with status $status: $(tail -3 "$work/err")"
  fi
  grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$work/err" && fault "$round" "$(grep -m1 -E 'runtime error|Sanitizer' "$work/err")"
  # A round killed before its report was first written has no figures.
  if [ -s "$work/report" ]; then
    state=$(figure state)
    n=$(figure frames)
    ms=$(figure longest_frame_ms)
    [[ "$n" =~ ^[0-9]+$ && "$ms" =~ ^[0-9.]+$ ]] || fault "$round" "the frame report cannot be read: $(head -c 300 "$work/report")"
    played=$((played + n))
    if awk -v a="$ms" -v b="$longest" 'BEGIN { exit !(a > b) }'; then longest=$ms longest_round=$round; fi
    awk -v a="$ms" -v b="$budget_ms" 'BEGIN { exit !(a > b) }' &&
      fault "$round" "frame $(figure longest_frame_at) took $ms ms of work, over the budget of $budget_ms ms"
    r=$(figure reached_day)
    [[ "$r" =~ ^[0-9]+$ ]] && ((r > reached)) && reached=$r
    if [ "$state" = final ] && ((status == 0)); then
      # Only a finished round has played all it was going to: its figures compare with the others'.
      to_end=$((to_end + 1))
      peak=$(figure rss_peak_kb)
      [[ "$peak" =~ ^[0-9]+$ ]] && peaks+=("$peak")
      # Within the round: the second half of the memory series against the first.
      grown=$(awk -v bound=$((growth_mb * 1024)) '$1 == "rss_kb" && $3 ~ /^[0-9]+$/ { f[n] = $2; k[n++] = $3 }
        END { if (n < 8) exit; for (i = 0; i < n; ++i) if (i < n / 2) { if (k[i] > a) a = k[i] } else if (k[i] > b) { b = k[i]; at = f[i] }
              if (b > a + bound) print "the resident size grew from " a " KiB (first half) to " b " KiB at frame " at }' "$work/report")
      [ -z "$grown" ] || fault "$round" "memory is not flat: $grown"
    fi
  elif ((status == 0)); then
    fault "$round" "the game ended without writing its frame report"
  fi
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
# Across rounds: the later finished rounds' peaks against the first quarter's.
first=$(((${#peaks[@]} + 3) / 4))
base=0 top=0
for ((i = 0; i < ${#peaks[@]}; ++i)); do
  if ((i < first)); then
    ((peaks[i] > base)) && base=${peaks[i]}
  else
    ((peaks[i] > top)) && top=${peaks[i]}
    ((peaks[i] > base + growth_mb * 1024)) &&
      fault "-" "memory is not flat: a later round peaked at ${peaks[i]} KiB, the first rounds at $base KiB"
  fi
done
echo "soak: $rounds rounds ($to_end to the end, $kills killed), $played frames; longest frame $longest ms" \
  "(round $longest_round, budget $budget_ms ms); peak $((base / 1024)) MiB in the first rounds, $((top / 1024)) MiB later" \
  "(bound +$growth_mb MiB); the save loaded after each (day $day, $cleared cleared; day $reached reached)"
