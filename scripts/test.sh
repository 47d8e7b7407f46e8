#!/usr/bin/env bash
# Sets up, builds and runs every test: the suite, each fuzz target on its kept
# corpus and a fixed run from it, and the suite again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer. Any compiler warning fails
# the build here (QV_WERROR).
#
# The build folder is QV_BUILD_DIR (default build), as for scripts/setup.sh;
# the fuzz targets and the sanitizer build go beside it, to <folder>-fuzz and
# <folder>-asan.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QV_BUILD_DIR:-build}
export QV_WERROR=ON
QV_BUILD_DIR=$build bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== test suite"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

echo "== fuzz targets"
QV_BUILD_DIR=$build bash fuzz/run.sh "${QV_FUZZ_SECONDS:-60}"

echo "== test suite under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer"
QV_BUILD_DIR=$build-asan QV_BUILD_TYPE=Debug QV_CMAKE_ARGS="-DQV_SANITIZE=ON -DQV_BENCH=OFF" bash scripts/setup.sh
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$build-asan" --output-on-failure -j"$jobs"
