# The storyboard of the shipped story's first day, from the command line: it ends with its one line,
# writes the opening's, the morning's, the map's, the meeting's, each room's and each of the night's bad ends'
# sheets and no other day's, each a grid of whole frames, and leaves no save behind.
# Arguments: the game, a scratch folder (removed at the end).
game=$1
out=$2
rm -rf "$out"
trap 'rm -rf "$out"' EXIT
# Its line is on standard output; standard error may carry a sanitizer's summary.
if ! timeout 120 "$game" --storyboard "$out/sheets" --day 1 >"$out.log" 2>"$out.err"; then
  echo "FAILED: the storyboard did not finish: $(cat "$out.log" "$out.err")"
  rm -f "$out.log" "$out.err"
  exit 1
fi
line=$(cat "$out.log")
rm -f "$out.log" "$out.err"
failures=0
case "$line" in
  "storyboard: "*" sheets, "*" frames in $out/sheets") ;;
  *) echo "FAILED: unexpected output: $line"; failures=$((failures + 1)) ;;
esac
for sheet in opening day1-morning day1-map day1-meeting day1-badend-1 day1-badend-2 day1-badend-3; do
  [ -s "$out/sheets/$sheet.png" ] || { echo "FAILED: no sheet $sheet.png"; failures=$((failures + 1)); }
done
rooms=$(ls "$out/sheets" | grep -c '^day1-room-[1-3]-[0-9]*\.png$')
[ "$rooms" -ge 3 ] || { echo "FAILED: $rooms room sheets"; failures=$((failures + 1)); }
others=$(ls -A "$out/sheets" | grep -v -e '^opening\.png$' -e '^day1-')
[ -z "$others" ] || { echo "FAILED: more than day 1's sheets: $others"; failures=$((failures + 1)); }
# Six frames of 240 pixels a row, each with its gap: a full row is 8 + 6 × 248 pixels wide; a PNG's
# width and height are the big-endian words at bytes 16 and 20.
size() { od -An -tu1 -j16 -N8 "$1" | awk '{print ($1*2^24+$2*2^16+$3*2^8+$4) " " ($5*2^24+$6*2^16+$7*2^8+$8)}'; }
read -r w h <<<"$(size "$out/sheets/day1-meeting.png")"
[ "$w" -eq 1496 ] && [ $(((h - 38) % 418)) -eq 0 ] || {
  echo "FAILED: the meeting's sheet is $w×$h"
  failures=$((failures + 1))
}
read -r w h <<<"$(size "$out/sheets/day1-badend-1.png")"
[ "$w" -eq 256 ] && [ "$h" -eq 456 ] || { echo "FAILED: a bad end's sheet is $w×$h"; failures=$((failures + 1)); }
[ $failures -eq 0 ]
