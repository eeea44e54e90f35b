#!/usr/bin/env bash
# Nothing in the tree hands a command line to a shell: no system() and no popen() in any source
# (programs are started with their arguments one by one, and the browser gets one address).
set -euo pipefail
root=${1:-$(dirname "$0")/..}
found=$(grep -rnE '(^|[^_[:alnum:]])(std::)?(system|popen)[[:space:]]*\(' "$root"/src "$root"/tools "$root"/tests "$root"/fuzz "$root"/bench \
  --include='*.cpp' --include='*.h' --include='*.c' --include='*.cc' || true)
if [ -n "$found" ]; then
  echo "a shell is reached from here (start the program with posix_spawn and its own arguments):"
  echo "$found"
  exit 1
fi
echo "no system() or popen() in the tree"
