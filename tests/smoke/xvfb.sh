# Sourced by the smoke scripts: starts a virtual X server on a display it picks
# itself, points Qt at it and waits until it answers. Sets $work (a scratch
# folder) and $xvfb (the server's process id); both go when the script exits.
work=$(mktemp -d)
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
number=$(timeout 20 head -n 1 "$work/displayfd")
export DISPLAY=:${number:-0} QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
