#!/usr/bin/env bash
# Runs one libFuzzer target built by build_fuzzers.sh for a bounded time,
# seeded with the given files and folders; any finding (a crash, a
# sanitizer report, a leak, an input that takes too long) fails the run.
#   run_fuzzer.sh <work dir> <target> <seconds> <seed>...
# Exits 77 (skipped) when the targets were not built because clang cannot
# make libFuzzer programs here.
set -euo pipefail
work=$1
target=$2
seconds=$3
shift 3

fuzzer="$work/build/tests/fuzz/$target"
if [ ! -x "$fuzzer" ]; then
  if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ not found: fuzzing skipped"
    exit 77
  fi
  echo "$fuzzer was not built" >&2
  exit 1
fi

# The seeds are copied, so that the run never writes into the data folder.
corpus="$work/corpus/$target"
mkdir -p "$corpus"
for seed in "$@"; do
  if [ -d "$seed" ]; then
    find "$seed" -maxdepth 1 -type f -exec cp {} "$corpus/" \;
  elif [ -f "$seed" ]; then
    cp "$seed" "$corpus/"
  fi
done

exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/$target-" "$corpus"
