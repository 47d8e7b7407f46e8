#!/usr/bin/env bash
# Sets up, builds and runs every test: the suite, each fuzz target for a
# bounded time, and the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer. Any compiler warning fails the build here
# (QV_WERROR).
set -euo pipefail
cd "$(dirname "$0")/.."
export QV_WERROR=ON
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== test suite"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== fuzz targets"
bash fuzz/run.sh "${QV_FUZZ_SECONDS:-30}"

echo "== test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
QV_BUILD_DIR=build-asan QV_BUILD_TYPE=Debug QV_CMAKE_ARGS="-DQV_SANITIZE=ON -DQV_BENCH=OFF" bash scripts/setup.sh
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
