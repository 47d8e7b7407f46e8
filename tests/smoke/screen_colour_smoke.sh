#!/usr/bin/env bash
# The screen colour picker's tests on a virtual X server: there the picker's
# tick reads the real X screen under the cursor, not the offscreen platform's
# picture of the test's windows.
set -u
tests=$(readlink -f "$1")
source "$(dirname "$0")/xvfb.sh"
xdpyinfo >/dev/null 2>&1 || { echo "FAIL: no X server on $DISPLAY"; exit 1; }
"$tests" --gtest_filter='ScreenColourTest.*'
