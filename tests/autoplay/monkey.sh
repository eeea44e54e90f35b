# The monkey plays on: over a few seeds it neither leaves the game through the pause menu (every
# frame asked for is played) nor stays in the opening, but reaches the rooms of day 1.
# Arguments: the game, a scratch folder.
game=$1
tmp=$2
failures=0
# What the monkey shares goes into the scratch folder, not the user's pictures.
export XDG_PICTURES_DIR="$tmp/pictures"
for seed in 1 2 3 4; do
  rm -rf "$tmp" && mkdir -p "$tmp/pictures" || exit 1
  timeout 300 "$game" --headless --data-dir "$tmp/data" --autoplay monkey --seed "$seed" --frames 6000 \
    --frame-report "$tmp/report" >"$tmp/out" 2>&1
  status=$?
  frames=$(awk '$1 == "frames" { print $2 }' "$tmp/report" 2>/dev/null)
  scenes=$(awk '$1 == "scenes"' "$tmp/report" 2>/dev/null)
  if [ $status -ne 0 ] || [ "$frames" != 6000 ] || [[ " $scenes " != *" RoomScene "* ]]; then
    echo "FAILED: seed $seed: status $status, $frames of 6000 frames played, $scenes: $(tail -2 "$tmp/out")"
    failures=$((failures + 1))
  fi
done
rm -rf "$tmp"
[ $failures -eq 0 ]
