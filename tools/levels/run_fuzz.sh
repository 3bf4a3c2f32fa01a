#!/usr/bin/env bash
# Builds the level-set reader's libFuzzer target with clang under ASan and
# UBSan and runs it for a bounded time, seeded with the test fixtures
# compiled by the level compiler.
#   run_fuzz.sh <source dir> <work dir> <seconds> [<quarmoth_levels>]
# Exits 77 (skipped) when clang with libFuzzer is not installed.
set -euo pipefail
src=$1
work=$2
seconds=$3
compiler=${4:-}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found: fuzzing skipped"
  exit 77
fi
mkdir -p "$work/corpus"
fuzzer="$work/level_set_fuzz"
sources=("$src/tests/cave/fuzz/level_set_fuzz.cpp" "$src/cave/level_bytes.cpp"
         "$src/cave/random.cpp" "$src/platform/files.cpp")
if ! clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I"$src" "${sources[@]}" -o "$fuzzer"; then
  echo "clang++ cannot build a libFuzzer target: fuzzing skipped"
  exit 77
fi

if [ -n "$compiler" ] && [ -x "$compiler" ]; then
  for fixture in "$src"/tests/cave/fixtures/*.txt; do
    "$compiler" compile "$fixture" "$work/corpus/$(basename "$fixture" .txt).QMTH" || true
  done
fi

exec "$fuzzer" -max_total_time="$seconds" -max_len=16384 -artifact_prefix="$work/" \
  -dict="$src/tests/cave/fuzz/level_set.dict" "$work/corpus"
