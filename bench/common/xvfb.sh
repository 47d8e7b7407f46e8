# Sourced by the benchmark scripts: start_private_xvfb DIR starts a virtual X
# server on a display it picks itself (its number written to DIR/display) and
# sets xvfb_pid and display. On failure it prints why and exits with 2. The
# caller stops the server (kill "$xvfb_pid") when it is done.
start_private_xvfb() {
  local dir=$1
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
