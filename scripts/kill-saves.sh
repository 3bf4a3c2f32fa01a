#!/usr/bin/env bash
# Kills the built game at every write, fsync and rename of its quit
# (strace's fault injection) and checks that every file the quit saves is
# whole, old or new, and that the next start leaves no temporary file
# behind. Not part of the test command; needs strace:
#   scripts/kill-saves.sh [build folder]
set -uo pipefail
exe="$(realpath "${1:-build}")/quarmoth"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export USER=killer SDL_AUDIODRIVER=dummy QUARMOTH_MESSAGEBOX=stderr LIBGL_ALWAYS_SOFTWARE=1
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

product() { echo "$1/share/Korvane/Quarmoth"; }
# Starts the game in home $1 and waits for the title; sets pid.
start() {
  local home=$1
  # A killed run leaves its log, ended, as the crash marker: wait for this
  # run's own.
  touch -d '-1 second' "$work/started"
  HOME=$home XDG_DATA_HOME=$home/share "$exe" >/dev/null 2>&1 &
  pid=$!
  local log="$(product "$home")/DebugLog"
  for _ in $(seq 600); do
    [ -f "$log" ] && [ "$log" -nt "$work/started" ] &&
      [ "$(tail -n1 "$log" | tr -d '\r')" = "*** END LOG ***" ] && break
    sleep 0.2
  done
}
saved() { (cd "$(product "$1")" && for f in config.ini config Profiles/*.profile; do echo "$f $(sha1sum < "$f" | cut -c1-12)"; done); }
temps() { find "$(product "$1")" -name '*.tmp' | wc -l; }

# The template: after a first run, the saved files rewritten with LF line
# ends, which the reader takes and the quit rewrites with CR LF.
tpl=$work/template
mkdir -p "$tpl"
start "$tpl"; kill -TERM "$pid"; wait "$pid"
for f in "$(product "$tpl")"/config.ini "$(product "$tpl")"/config "$(product "$tpl")"/Profiles/*.profile; do
  tr -d '\r' < "$f" > "$f.lf" && mv "$f.lf" "$f"
done
old=$(saved "$tpl")
cp -a "$tpl" "$work/clean"; start "$work/clean"; kill -TERM "$pid"; wait "$pid"
new=$(saved "$work/clean")
[ "$old" != "$new" ] || { echo "old and new are alike: the check would prove nothing"; exit 1; }

cases=0; bad=0
for call in write fsync rename; do
  # How many of these calls the quit makes (and any the idle loop makes).
  cp -a "$tpl" "$work/count"; rm -f "$work/trace"
  start "$work/count"
  strace -f -qq -p "$pid" -e trace=$call -o "$work/trace" & st=$!
  sleep 1; kill -TERM "$pid"; wait "$pid" 2>/dev/null; wait $st 2>/dev/null
  n=$(grep -c "$call(" "$work/trace")
  rm -rf "$work/count"
  echo "$call: $n calls"
  for k in $(seq 1 "$n"); do
    h=$work/case; rm -rf "$h"; cp -a "$tpl" "$h"
    start "$h"
    strace -f -qq -p "$pid" -e trace=$call -e inject=$call:signal=KILL:when=$k -o /dev/null & st=$!
    sleep 1; kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; wait $st 2>/dev/null
    cases=$((cases + 1))
    now=$(saved "$h")
    while read -r f sum; do
      o=$(grep "^$f " <<<"$old" | cut -d' ' -f2); w=$(grep "^$f " <<<"$new" | cut -d' ' -f2)
      if [ "$sum" != "$o" ] && [ "$sum" != "$w" ]; then echo "BAD $call #$k: $f neither old nor new"; bad=$((bad + 1)); fi
    done <<<"$now"
    [ "$(wc -l <<<"$now")" = "$(wc -l <<<"$old")" ] || { echo "BAD $call #$k: a file went missing"; bad=$((bad + 1)); }
    left=$(temps "$h")
    start "$h"; kill -TERM "$pid"; wait "$pid" 2>/dev/null
    after=$(temps "$h")
    [ "$after" = 0 ] || { echo "BAD $call #$k: $after temporary files after the next start"; bad=$((bad + 1)); }
    echo "$call #$k: temporary files left by the kill: $left, after the next start: $after"
  done
done
echo "cases: $cases, faults: $bad"
