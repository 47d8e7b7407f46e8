#!/usr/bin/env bash
# The form compiler: a form with good ids gives the members expected; each bad id stops it with a message naming the line.
set -u
formc=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

head='window W size=10x10 created=Open
WindowEx frame 0,0 10x10'

cat >"$dir/good.form" <<FORM
$head
EditboxEx box1 0,0 1x1 id=row[1] on0=Fetch
EditboxEx box0 0,0 1x1 id=row[0] on0=Fetch
LabelEx caption 0,0 1x1 id=caption on4=Show
LabelEx plain 0,0 1x1
FORM
if ! "$formc" "$dir/good.form" "$dir/good.h"; then
  echo "FAIL: good form refused"; failures=$((failures + 1))
else
  for want in 'Rows<EditBox, 2> row;' 'Label& caption;' \
      'row{{&w.get<EditBox>("box0"), &w.get<EditBox>("box1")}}'; do
    grep -qF "$want" "$dir/good.h" || { echo "FAIL: good.h lacks: $want"; failures=$((failures + 1)); }
  done
  grep -q 'plain' "$dir/good.h" && { echo "FAIL: a component without an id got a member"; failures=$((failures + 1)); }
fi

# name | component lines
while IFS='|' read -r name lines; do
  printf '%s\n%b\n' "$head" "$lines" >"$dir/$name.form"
  if "$formc" "$dir/$name.form" "$dir/$name.h" 2>"$dir/$name.err"; then
    echo "FAIL: $name accepted"; failures=$((failures + 1))
  elif ! grep -q 'line [0-9]' "$dir/$name.err"; then
    echo "FAIL: $name: message names no line: $(cat "$dir/$name.err")"; failures=$((failures + 1))
  fi
done <<'CASES'
not-a-name|LabelEx a 0,0 1x1 id=2nd
non-ascii|LabelEx a 0,0 1x1 id=标签
keyword|LabelEx a 0,0 1x1 id=class
repeated|LabelEx a 0,0 1x1 id=x\nLabelEx b 0,0 1x1 id=x
repeated-entry|LabelEx a 0,0 1x1 id=x[0]\nLabelEx b 0,0 1x1 id=x[0]
single-and-array|LabelEx a 0,0 1x1 id=x\nLabelEx b 0,0 1x1 id=x[0]
array-gap|LabelEx a 0,0 1x1 id=x[0]\nLabelEx b 0,0 1x1 id=x[2]
array-mixed-kinds|LabelEx a 0,0 1x1 id=x[0]\nEditboxEx b 0,0 1x1 id=x[1]
bad-index|LabelEx a 0,0 1x1 id=x[01]
CASES

[ "$failures" -eq 0 ] && echo "all form compiler cases passed"
exit "$failures"
