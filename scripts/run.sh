#!/usr/bin/env bash
# Sets up, builds and starts Qarvelo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
program=${QV_BUILD_DIR:-build}/qarvelo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Qarvelo needs a graphical display, and this shell has none (DISPLAY is not set)."
  echo "On a machine without a screen, run it in a virtual one:"
  echo "    xvfb-run -a -s '-screen 0 1280x800x24' $program"
  exit 1
fi
exec "$program"
