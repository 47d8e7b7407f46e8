#!/usr/bin/env bash
# The fuzz targets as CI runs them, the same way on every run: each target
# first replays its kept corpus (fuzz/corpus/<target>) and its seeds, then
# fuzzes on from them with a fixed seed for a fixed number of inputs, within a
# time limit. A change turns this red only where it makes one of those inputs
# crash, leak or misbehave. Longer random runs, which find new inputs to keep:
# fuzz/explore.sh (see fuzz/README.md).
#
# Usage: fuzz/run.sh [seconds per target at the most, default 60]
# Inputs found in the run go to build-fuzz/run/<target> (emptied first),
# crashing inputs to build-fuzz/crashes/.
set -euo pipefail
seconds=${1:-60}
source "$(dirname "$0")/build.sh"

# Inputs each target runs after its corpus: about ten seconds' worth on a
# developer machine.
runs_of() {
  case $1 in
    fuzz_settings) echo 30000 ;;  # writes and reads a file each input
    fuzz_text_number) echo 700000 ;;
    fuzz_decode) echo 2000 ;;  # decodes each input as a still and as frames, in two boxes
    *) echo 2500000 ;;
  esac
}

# The same inputs every run also needs the same addresses: libFuzzer files the
# comparisons it learns from by where they are made. Without address-space
# randomisation where the system lets us turn it off.
same_addresses=()
if setarch "$(uname -m)" -R true 2>/dev/null; then same_addresses=(setarch "$(uname -m)" -R); fi

mkdir -p "$build/crashes"
status=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  mapfile -t inputs < <(seeds_of "$name")
  echo "== $name: the kept corpus and seeds"
  for folder in "${inputs[@]}"; do
    "$target" -runs=0 -artifact_prefix="$build/crashes/$name-" "$folder" || status=1
  done
  found=$build/run/$name
  rm -rf "$found"
  mkdir -p "$found"
  echo "== $name: $(runs_of "$name") inputs from seed 1, $seconds s at the most"
  "${same_addresses[@]}" "$target" -seed=1 -runs="$(runs_of "$name")" -max_total_time="$seconds" -reload=0 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" "$found" "${inputs[@]}" || status=1
done
exit $status
