#!/usr/bin/env bash
# The screen colour picker's tests on a virtual X server: there the picker's
# tick reads the real X screen under the cursor, not the offscreen platform's
# picture of the test's windows.
exec bash "$(dirname "$0")/with_xvfb.sh" "$(readlink -f "$1")" --gtest_filter='ScreenColourTest.*'
