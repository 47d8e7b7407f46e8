#!/usr/bin/env bash
# Runs bench_windows on a private Xvfb:  bench/windows/run.sh [RUNS]
# The binary comes from ${QV_BUILD_DIR:-build}/bench/windows/. Exit status as
# bench_windows: 0 PASS, 1 FAIL, 2 on error.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QV_BUILD_DIR:-build}
[[ $build = /* ]] || build=$root/$build
bench=$build/bench/windows/bench_windows
[ -x "$bench" ] || { echo "run.sh: $bench is missing: build the project first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is not installed (package xvfb)" >&2; exit 2; }

tmp=$(mktemp -d)
source "$root/bench/common/xvfb.sh"
start_private_xvfb "$tmp"
mkdir -m 700 "$tmp/runtime" "$tmp/work"
# A window manager as on a seller's desktop: windows are mapped through it.
wm_pid=
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  sleep 0.5
fi
cd "$tmp/work"
status=0
env DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" \
  TMPDIR="$tmp/work" "$bench" "$@" || status=$?
exit $status
