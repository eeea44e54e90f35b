#!/usr/bin/env bash
# Checks that dependencies point down: no game code outside src/app includes an app/ header, and the
# lower layers do not reach for the root's services either (they get what they need passed in).
# Prints every offending include and exits non-zero when there is one. Usage: check-layers.sh [SRC_DIR]
set -u
src="${1:-$(dirname "$0")/../src}"
status=0
report() {
  echo "$1"
  status=1
}
while IFS= read -r hit; do
  report "layering: $hit (only src/app includes app/ headers)"
done < <(grep -rnE '^#include "app/' "$src" --include='*.h' --include='*.cpp' | grep -v "^$src/app/")
for lower in scenecontrol ui rules util store sound; do
  [ -d "$src/$lower" ] || continue
  while IFS= read -r hit; do
    report "layering: $hit (a lower layer gets its services passed in)"
  done < <(grep -rnE '^#include "(game|scenes|views|story)/' "$src/$lower" --include='*.h' --include='*.cpp')
done
exit $status
