#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, in a build of their
# own whose game library is instrumented for coverage under ASan and UBSan.
#   build_fuzzers.sh <source dir> <work dir>
# Exits 77 (skipped) when clang cannot make a libFuzzer program at all; any
# other failure is a failure.
set -euo pipefail
src=$1
work=$2
mkdir -p "$work"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found: fuzzing skipped"
  exit 77
fi
probe="$work/probe.cpp"
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$probe"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe" -o "$work/probe" 2>"$work/probe.log"; then
  cat "$work/probe.log"
  echo "clang++ cannot link a libFuzzer program: fuzzing skipped"
  exit 77
fi

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DQUARMOTH_FUZZ=ON -DQUARMOTH_SANITIZE=ON -DQUARMOTH_TESTS=OFF -DQUARMOTH_BENCH=OFF >/dev/null
cmake --build "$work/build" --target quarmoth_fuzzers -j"$(nproc)"
