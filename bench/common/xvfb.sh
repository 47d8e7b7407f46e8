# Sourced by the benchmark scripts: start_private_xvfb DIR starts a virtual X
# server on a display it picks itself (its number written to DIR/display) and
# sets xvfb_pid and display. On failure it prints why and exits with 2. It
# also sets the script to stop, on exit, the server and the window manager in
# wm_pid (when a caller starts one), and to remove DIR; an interrupt exits
# with 2.
stop_private_xvfb() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$1"
}
start_private_xvfb() {
  local dir=$1
  trap "stop_private_xvfb '$dir'" EXIT
  trap 'exit 2' INT TERM
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "run.sh: Xvfb did not start: $(tail -n 3 "$dir/xvfb.log")" >&2
      exit 2
    fi
    sleep 0.1
  done
  [ -s "$dir/display" ] || { echo "run.sh: Xvfb did not report a display within 10 s" >&2; exit 2; }
  display=:$(tr -d '[:space:]' <"$dir/display")
}
