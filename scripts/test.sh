#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (a warning in our own code stops the build), and runs every test
# (unit tests and scenarios) through CTest. SG_JOBS sets how many jobs build and test at once
# (default: every core); the clang build of the fuzz target takes as many.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build-test
jobs="${SG_JOBS:-$(nproc)}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSG_SANITIZE=ON -DSG_BUILD_TESTS=ON -DSG_BUILD_BENCH=ON \
  -DSG_WARNINGS_AS_ERRORS=ON -DSG_FUZZ_BUILD_JOBS="$jobs" > /dev/null
cmake --build "$build" --parallel "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# No display or sound card is needed: the game runs headless under tests.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
