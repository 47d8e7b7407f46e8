#!/usr/bin/env bash
# The real program under a virtual X server, ended by signals: with the shop
# footer and the refresher open and typed into, SIGTERM (as a logout sends it)
# ends it with exit code 0, and config.ini in its folder holds what was typed;
# so does SIGHUP. Two signals at once (the program stopped while both are
# sent) end it at once, by the second signal.
set -u
program=$(readlink -f "$1")
source "$(dirname "$0")/xvfb.sh"

fail() { echo "FAIL: $*"; [ -n "${app:-}" ] && kill -9 "$app" 2>/dev/null; exit 1; }

# Starts the program in a folder of its own ($folder); $app, $launcher.
start() {
  folder="$work/$1"
  mkdir -p "$folder"
  cp "$program" "$folder/qarvelo"
  (cd "$folder" && exec ./qarvelo) &
  app=$!
  launcher=$(xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -1)
  [ -n "$launcher" ] || fail "no launcher window"
}

# The window of the program other than those it had, once it shows.
new_window() {
  local before=$1
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
      case " $before " in *" $w "*) ;; *) echo "$w"; return ;; esac
    done
    sleep 0.1
  done
}

# Clicks into a box of a window and types over its text.
type_into() {
  local window=$1 x=$2 y=$3 text=$4
  xdotool windowraise "$window"
  sleep 0.2
  xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep 0.2
  xdotool key ctrl+a
  xdotool type --delay 20 "$text"
  sleep 0.2
}

# Opens the footer and the refresher and types into both.
open_and_type() {
  local before
  before=$(xdotool search --onlyvisible --pid "$app" | tr '\n' ' ')
  # The footer button: page 1 at 0,129 in the launcher, the button at 144,136 (80x80).
  xdotool mousemove --window "$launcher" 184 305 click 1
  footer=$(new_window "$before")
  [ -n "$footer" ] || fail "the footer did not open"
  before="$before $footer"
  # The tools page (its button at 140,30, 90x100), then the refresher button at 384,32.
  xdotool windowraise "$launcher"
  sleep 0.2
  xdotool mousemove --window "$launcher" 185 80 click 1
  sleep 0.3
  xdotool mousemove --window "$launcher" 424 201 click 1
  refresher=$(new_window "$before")
  [ -n "$refresher" ] || fail "the refresher did not open"
  # Field 1 of the footer (tag 101): in its group at 18,226, the box at 19,31 (72x20).
  type_into "$footer" 73 267 "qvfoot1"
  # Address box 1 of the refresher: in its group at 2,5, the box at 77,24 (300x24).
  type_into "$refresher" 229 41 "http://127.0.0.1:9/qv"
}

settings() { iconv -f GB18030 -t UTF-8 "$folder/config.ini" 2>/dev/null | tr -d "\r"; }

# Waits for the program to end (for at most 10 s, however busy the machine);
# $code.
await_end() {
  for _ in $(seq 1000); do kill -0 "$app" 2>/dev/null || break; sleep 0.01; done
  kill -0 "$app" 2>/dev/null && fail "still running after $1"
  wait "$app"
  code=$?
}

# Sends `signal`, waits for the end; $code and $took (milliseconds).
end_by() {
  local signal=$1 began
  began=$(date +%s%N)
  kill -"$signal" "$app"
  await_end "SIG$signal"
  took=$(( ($(date +%s%N) - began) / 1000000 ))
}

for signal in TERM HUP; do
  start "$signal"
  open_and_type
  end_by "$signal"
  echo "SIG$signal: exit code $code after about $took ms"
  [ "$code" -eq 0 ] || fail "SIG$signal: exit code $code"
  settings | grep -qx "类目1=qvfoot1" || fail "SIG$signal: the footer's field is not in config.ini: $(settings)"
  settings | grep -qx "网址1=http://127.0.0.1:9/qv" || fail "SIG$signal: the refresher's address is not in config.ini"
done

# Stopped, it gets SIGHUP and SIGTERM together: the first begins the end, the
# second ends it at once, as it ends a program that does not catch it.
start twice
kill -STOP "$app"
kill -HUP "$app"
kill -TERM "$app"
kill -CONT "$app"
await_end "two signals"
echo "two signals: exit code $code"
[ "$code" -eq $((128 + 1)) ] || [ "$code" -eq $((128 + 15)) ] || fail "two signals: exit code $code, not ended by the second"
echo "PASS: SIGTERM and SIGHUP save what was typed and end with 0; a second signal ends at once"
