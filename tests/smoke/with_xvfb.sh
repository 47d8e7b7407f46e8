#!/usr/bin/env bash
# Runs a command on a private virtual X server with Qt's X11 platform.
#   with_xvfb.sh COMMAND [ARGS...]
set -u
source "$(dirname "$0")/xvfb.sh"
xdpyinfo >/dev/null 2>&1 || { echo "FAIL: no X server on $DISPLAY: $(cat "$work/xvfb.log")"; exit 1; }
"$@"
