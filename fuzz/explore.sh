#!/usr/bin/env bash
# Long fuzzing with random seeds, for a person rather than CI: each target
# starts from its kept corpus and seeds and runs for the given time. What it
# finds stays in build-fuzz/explore/<target> across runs; crashing inputs go to
# build-fuzz/crashes/. With --keep, the inputs that reach code the kept corpus
# does not are added to fuzz/corpus/<target> (commit them; CI replays them).
#
# Usage: fuzz/explore.sh [--keep] [seconds per target, default 600] [target...]
set -euo pipefail
keep=0
if [[ ${1:-} == --keep ]]; then keep=1; shift; fi
seconds=${1:-600}
shift || true
source "$(dirname "$0")/build.sh"

mkdir -p "$build/crashes"
status=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  if [[ $# -gt 0 && " $* " != *" $name "* ]]; then continue; fi
  mapfile -t inputs < <(seeds_of "$name")
  found=$build/explore/$name
  mkdir -p "$found"
  echo "== $name: $seconds s, a random seed"
  "$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$found" "${inputs[@]}" || status=1
  if [[ $keep == 1 ]]; then
    # Only inputs that reach new edges; hit counts alone do not make an input worth keeping.
    "$target" -merge=1 -use_counters=0 "$root/fuzz/corpus/$name" "$found"
  fi
done
exit $status
