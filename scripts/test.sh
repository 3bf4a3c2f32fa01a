#!/usr/bin/env bash
# Installs what is missing, builds the game twice (a normal build, and the
# tests under AddressSanitizer and UndefinedBehaviorSanitizer) and runs every
# test, the window tests under their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUARMOTH_SANITIZE=ON -DQUARMOTH_BENCH=OFF
cmake --build build-asan -j"$jobs"

# No test may wait for a click on a message box.
export QUARMOTH_MESSAGEBOX=stderr
# The test programs default to intercept_tls_get_addr=0 themselves (see
# tests/support/test_main.cpp); set here too, for any program run under
# these options.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/support/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

run_tests() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir "$1" --output-on-failure -j"$jobs"
}
run_tests build
run_tests build-asan
echo "All tests passed."
