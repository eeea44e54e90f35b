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
  out=$(timeout 120 "$game" --headless --data-dir "$tmp/data" --story "$story" "$@" 2>&1)
  status=$?
  if [ $status -ne "$want" ] || [ "$(printf '%s\n' "$out" | grep -c .)" -ne 1 ] || ! printf '%s' "$out" | grep -qF -- "$text"; then
    echo "FAILED: $* -> status $status: $out (wanted status $want and one line with: $text)"
    failures=$((failures + 1))
  fi
}
run 0 "autoplay: reached scene ResearchScene (best, seed 1): " --autoplay best --autoplay-until ResearchScene
run 1 "autoplay: stuck in ResearchScene: day 1: every room and spot has been tried and item(s)" --autoplay best
run 1 "the frame limit (300 frames) came first" --autoplay random --seed 9 --frames 300
[ $failures -eq 0 ]
