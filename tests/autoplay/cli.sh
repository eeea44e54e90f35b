# The autoplay from the command line: one line on success (standard output, status 0) and one on
# failure (standard error, non-zero). Arguments: the game, the fixture story, a scratch folder.
game=$1
story=$2
tmp=$3
failures=0
run() {  # expected status (0 or 1), expected text, then the game's arguments
  want=$1 text=$2
  shift 2
  rm -rf "$tmp" && mkdir -p "$tmp" || exit 1
  timeout 120 "$game" --headless --data-dir "$tmp/data" --story "$story" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  # Success is told on standard output, failure on standard error (where sanitizer reports may follow).
  if [ "$want" -eq 0 ]; then told="$tmp/out"; else told="$tmp/err"; fi
  if [ $status -ne "$want" ] || [ "$(grep -c '^autoplay:' "$told")" -ne 1 ] || ! grep -qF -- "$text" "$told"; then
    echo "FAILED: $* -> status $status: $(cat "$tmp/out" "$tmp/err") (wanted status $want and one line with: $text)"
    failures=$((failures + 1))
  fi
}
run 0 "autoplay: reached scene ResearchScene (best, seed 1): " --autoplay best --autoplay-until ResearchScene
run 1 "autoplay: stuck in ResearchScene: day 1: every room and spot has been tried and item(s)" --autoplay best
run 1 "the frame limit (300 frames) came first" --autoplay random --seed 9 --frames 300
# Story coverage: two runs add to one record; the report lists what neither reached and fails.
rm -rf "$tmp" && mkdir -p "$tmp" || exit 1
for seed in 1 2; do
  timeout 120 "$game" --headless --data-dir "$tmp/data$seed" --story "$story" --autoplay random --seed $seed --frames 400 \
    --record-coverage "$tmp/coverage" >/dev/null 2>&1
done
timeout 60 "$game" --story-coverage "$tmp/coverage" --story "$story" >"$tmp/report" 2>&1
status=$?
if [ $status -ne 1 ] || ! grep -qE '^story coverage: [1-9][0-9]* of [0-9]+ entries reached by no run' "$tmp/report" ||
   ! grep -q '^opening:\|^day 1' "$tmp/report" || [ "$(sort -u "$tmp/coverage" | wc -l)" -lt 5 ]; then
  echo "FAILED: the coverage report (status $status): $(tail -3 "$tmp/report")"
  failures=$((failures + 1))
fi
# A data folder where the player chose instant text, auto-forward and skipping plays the same run in the
# same frames: the autoplay keeps the game's own pace.
rm -rf "$tmp" && mkdir -p "$tmp" || exit 1
printf 'until TitleScene 100\nwait 70\nkey Escape\nkey Tab\nkey Tab\nkey Enter\nkey Right\nkey Right\nkey Down\nkey Space\nkey Down\nkey Down\nkey Space\nquit\n' >"$tmp/choose"
timeout 60 "$game" --headless --data-dir "$tmp/chosen" --story "$story" --input "$tmp/choose" --dump-store >"$tmp/store" 2>&1
for key in '"readerTextSpeed": "instant"' '"readerAutoForward": true' '"readerSkipRead": true'; do
  grep -qF "$key" "$tmp/store" || { echo "FAILED: the settings page did not store $key"; failures=$((failures + 1)); }
done
for dir in fresh chosen; do
  timeout 120 "$game" --headless --data-dir "$tmp/$dir" --story "$story" --autoplay best --autoplay-until ResearchScene \
    2>&1 | sed 's/ in [0-9.]* s$//' >"$tmp/$dir.line"
done
if ! grep -q '^autoplay: reached scene ResearchScene' "$tmp/fresh.line" || ! cmp -s "$tmp/fresh.line" "$tmp/chosen.line"; then
  echo "FAILED: the chosen pace changed the autoplay: $(cat "$tmp/fresh.line") / $(cat "$tmp/chosen.line")"
  failures=$((failures + 1))
fi
rm -rf "$tmp"
[ $failures -eq 0 ]
