#!/usr/bin/env bash
# Soak run: starts the built game under its own Xvfb in a scratch home, lets
# it sit on the title screen with the demo playing behind it, and prints the
# resident memory after the first minute and at the end. Not part of the
# test command; run it beside the benchmarks:
#   scripts/soak.sh [build folder] [minutes]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
minutes=${2:-10}
exe="$build/quarmoth"
[ -x "$exe" ] || { echo "no executable at $exe: build the game first" >&2; exit 2; }

home=$(mktemp -d)
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; wait 2>/dev/null; rm -rf "$home"' EXIT

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

export HOME="$home" XDG_DATA_HOME="$home/share" USER=soak SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export QUARMOTH_MESSAGEBOX=stderr LIBGL_ALWAYS_SOFTWARE=1
# The game's own pid, written by the shell that becomes the game.
game=""
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  sh -c 'echo $$ > "$0/pid"; exec "$1"' "$home" "$exe" &
for _ in $(seq 100); do
  [ -s "$home/pid" ] && break
  sleep 0.1
done
game=$(cat "$home/pid" 2>/dev/null || true)
[ -n "$game" ] || { echo "the game did not start" >&2; exit 1; }

log="$home/share/Korvane/Quarmoth/DebugLog"
for _ in $(seq 600); do
  [ -f "$log" ] && [ "$(tail -n1 "$log" | tr -d '\r')" = "*** END LOG ***" ] && break
  kill -0 "$game" 2>/dev/null || { echo "the game ended during start-up" >&2; exit 1; }
  sleep 0.5
done
echo "title screen reached; soaking for $minutes minutes"

sleep 60
first=$(rss_kb "$game")
echo "resident memory after 1 minute: $first kB"
sleep $(( (minutes - 1) * 60 ))
last=$(rss_kb "$game")
echo "resident memory after $minutes minutes: $last kB"
awk -v a="$first" -v b="$last" 'BEGIN { printf "change: %+.2f %%\n", (b - a) * 100 / a;
  exit (b > a * 1.05 || b < a * 0.95) ? 1 : 0 }'
