#!/usr/bin/env bash
# The level compiler's own test: a source text compiles into a level-set
# file, the dump of that file compiles back to the same bytes, and a broken
# source is refused with its line.
#   round_trip.sh <quarmoth_levels> <source.txt> <work dir>
set -euo pipefail
tool=$1
source=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
"$tool" compile "$source" "$work/First.QMTH"
"$tool" dump "$work/First.QMTH" "$work/dumped.txt"
"$tool" compile "$work/dumped.txt" "$work/Second.QMTH"
cmp "$work/First.QMTH" "$work/Second.QMTH"
"$tool" dump "$work/Second.QMTH" > "$work/again.txt"
cmp "$work/dumped.txt" "$work/again.txt"

printf 'level\nmap\n@E?\n\nend\n' > "$work/broken.txt"
if "$tool" compile "$work/broken.txt" "$work/Broken.QMTH" 2> "$work/error.txt"; then
  echo "a broken source was compiled" >&2
  exit 1
fi
grep -q "line 3: unknown map character '?'" "$work/error.txt"
[ ! -e "$work/Broken.QMTH" ]
echo "round trip ok"
