#!/usr/bin/env bash
# Starts the real program under a virtual X server: the launcher shows at 50,50
# sized 750x450, a module button opens its window, closing every window ends
# the program with exit code 0.
set -u
program=$(readlink -f "$1")
source "$(dirname "$0")/xvfb.sh"

fail() { echo "FAIL: $*"; kill "$app" 2>/dev/null; exit 1; }

cp "$program" "$work/qarvelo"
(cd "$work" && exec ./qarvelo) &
app=$!

launcher=$(xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -1)
[ -n "$launcher" ] || fail "no launcher window"
geometry=$(xdotool getwindowgeometry "$launcher")
echo "$geometry"
echo "$geometry" | grep -q "Position: 50,50" || fail "launcher not at 50,50"
echo "$geometry" | grep -q "Geometry: 750x450" || fail "launcher not 750x450"

# The carousel button: page 1 at 0,129 in the window, the button at 144,30 (80x80).
xdotool mousemove --window "$launcher" 184 199 click 1
for _ in $(seq 50); do
  count=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)
  [ "$count" -ge 2 ] && break
  sleep 0.1
done
[ "$count" -ge 2 ] || fail "the carousel button opened no window"
echo "windows open: $count"

# Close every window with its close button (the rightmost title-bar button),
# one at a time, until none is left.
for _ in $(seq 10); do
  w=""
  for candidate in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    width=$(xdotool getwindowgeometry "$candidate" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
    if [ -n "$width" ] && [ "$width" -ge 100 ]; then w=$candidate; break; fi
  done
  [ -n "$w" ] || break
  echo "closing window $w (width $width)"
  xdotool mousemove --window "$w" "$((width - 12))" 12 click 1
  sleep 0.5
done
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "program still running after its last window closed"
wait "$app"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
echo "PASS: launcher shown, carousel opened, exit code 0"
