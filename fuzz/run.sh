#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time.
# Usage: fuzz/run.sh [seconds per target, default 60]
# New corpus entries go to build-fuzz/corpus/<target>, crashing inputs to build-fuzz/crashes/.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DQV_FUZZ=ON -DQV_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target qv_fuzz

mkdir -p "$build/crashes"
status=0
for target in "$build"/fuzz/fuzz_*; do
  [[ -f $target && -x $target ]] || continue
  name=$(basename "$target")
  corpus=$build/corpus/$name
  mkdir -p "$corpus"
  seeds=()
  case $name in
    fuzz_picture) seeds=("$root/tests/data/pictures") ;;
    *) [[ -d $root/fuzz/seeds/$name ]] && seeds=("$root/fuzz/seeds/$name") ;;
  esac
  echo "== $name: $seconds s"
  "$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$corpus" "${seeds[@]}" || status=1
done
exit $status
