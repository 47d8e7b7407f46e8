#!/usr/bin/env bash
# Start-up benchmark: a bare Qt window against the real program, side by side.
#
#   bench/startup/run.sh [RUNS] [PROGRAM]
#
# RUNS defaults to 10; PROGRAM to $QV_BENCH_PROGRAM, else build/qarvelo (a
# relative path is taken from the current directory if it exists there, else
# from the repository root). The bench binaries come from
# ${QV_BUILD_DIR:-build}/bench/startup/.
#
# Starts a private Xvfb, runs one unrecorded warm-up of each, then RUNS pairs
# (the order within a pair alternates), each under bench_mapwait with the same
# environment and a fresh temporary working directory. Prints the medians and
# the ratios PROGRAM/bare, and PASS (exit 0) if the program is within the time
# and memory limits below, FAIL (exit 1) otherwise; 2 on any error.
set -euo pipefail

TIME_LIMIT=1.5
MEMORY_LIMIT=1.6

root=$(cd "$(dirname "$0")/../.." && pwd)
die() { echo "run.sh: $*" >&2; exit 2; }
resolve() {
  if [[ $1 = /* ]]; then echo "$1"
  elif [ -e "$1" ]; then echo "$PWD/$1"
  else echo "$root/$1"; fi
}

runs=${1:-10}
[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive whole number, not '$runs'"
program=$(resolve "${2:-${QV_BENCH_PROGRAM:-build/qarvelo}}")
bench_dir=$(resolve "${QV_BUILD_DIR:-build}")/bench/startup
mapwait=$bench_dir/bench_mapwait
bare=$bench_dir/bench_bare_window
[ -x "$mapwait" ] || die "$mapwait is missing: build it (needs libx11-dev and libxdamage-dev)"
[ -x "$bare" ] || die "$bare is missing: build the project first"
[ -x "$program" ] || die "$program is missing or not executable"
command -v Xvfb >/dev/null || die "Xvfb is not installed (package xvfb)"

tmp=$(mktemp -d)
source "$root/bench/common/xvfb.sh"
start_private_xvfb "$tmp"

mkdir -m 700 "$tmp/runtime"
# Prints "<seconds> <KiB>" for one start of $1, in a fresh working directory.
measure() {
  local work out line
  work=$(mktemp -d "$tmp/work.XXXXXX")
  out=$(cd "$work" && env DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" \
          "$mapwait" "$1" 2>>"$tmp/programs.log") \
    || die "measuring $1 failed: $(tail -n 3 "$tmp/programs.log")"
  rm -rf "$work"
  line=$(grep -E '^time_s=[0-9.]+ peak_kib=[0-9]+$' <<<"$out" | tail -n 1) \
    || die "no result from bench_mapwait for $1"
  sed -E 's/^time_s=([0-9.]+) peak_kib=([0-9]+)$/\1 \2/' <<<"$line"
}
# row LABEL BARE_S BARE_KIB PROGRAM_S PROGRAM_KIB
row() { awk -v l="$1" -v bt="$2" -v bk="$3" -v pt="$4" -v pk="$5" \
          'BEGIN { printf "%6s  %8.4f %9.1f  %8.4f %9.1f\n", l, bt, bk / 1024, pt, pk / 1024 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "bare:    $bare"
echo "program: $program"
echo "display $display, $runs runs after one warm-up of each"
measure "$bare" >/dev/null
measure "$program" >/dev/null

printf '%6s  %8s %9s  %8s %9s\n' run bare_s bare_MiB prog_s prog_MiB
: >"$tmp/bare"; : >"$tmp/prog"
for ((i = 1; i <= runs; i++)); do
  if ((i % 2)); then b=$(measure "$bare"); p=$(measure "$program")
  else p=$(measure "$program"); b=$(measure "$bare"); fi
  echo "$b" >>"$tmp/bare"; echo "$p" >>"$tmp/prog"
  read -r bt bk <<<"$b"; read -r pt pk <<<"$p"
  row "$i" "$bt" "$bk" "$pt" "$pk"
done

bt=$(cut -d' ' -f1 "$tmp/bare" | median); bk=$(cut -d' ' -f2 "$tmp/bare" | median)
pt=$(cut -d' ' -f1 "$tmp/prog" | median); pk=$(cut -d' ' -f2 "$tmp/prog" | median)
row median "$bt" "$bk" "$pt" "$pk"
awk -v bt="$bt" -v bk="$bk" -v pt="$pt" -v pk="$pk" -v tl="$TIME_LIMIT" -v ml="$MEMORY_LIMIT" 'BEGIN {
  tr = pt / bt; mr = pk / bk
  printf "time ratio   %.2f (limit %.1f)\nmemory ratio %.2f (limit %.1f)\n", tr, tl, mr, ml
  ok = tr <= tl && mr <= ml
  print ok ? "PASS" : "FAIL"
  exit !ok
}'
