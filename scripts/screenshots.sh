#!/usr/bin/env bash
# Takes the pictures of the program shown in the README: starts the real
# program on a private virtual screen with a window manager, opens the
# launcher's three pages and every module and tool window, fills in sample
# values (their pictures served from 127.0.0.1, so the previews show) and
# writes one PNG per window to docs/screenshots/, one of the launcher at
# 125 % (launcher-125.png) and one of the full-screen module at 150 %
# (fullscreen-module-150.png).
#
#   bash scripts/screenshots.sh [PROGRAM]
#
# PROGRAM defaults to qarvelo in the build folder (QV_BUILD_DIR, default build);
# qarvelo-browser is taken from beside it.
# The program runs from a temporary folder, so its config.ini and images/ go
# there. Needs Xvfb, openbox, xdotool, wmctrl, xclip, xwd and ImageMagick
# (scripts/setup.sh installs them). With QV_SCREENSHOTS_KEEP=1 the temporary
# folder stays (logs, pictures, and on a failure the screen as it was).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
program=$(readlink -f "${1:-$repo/${QV_BUILD_DIR:-build}/qarvelo}")
out=$repo/docs/screenshots

fail() {
  echo "screenshots: $*" >&2
  if [ -n "${work:-}" ] && [ -n "${DISPLAY:-}" ]; then
    xwd -silent -root 2>/dev/null | convert xwd:- "$work/screen.png" 2>/dev/null || true
    [ -n "${win:-}" ] && { xwd -silent -id "$win" 2>/dev/null | convert xwd:- "$work/window.png" 2>/dev/null || true; }
  fi
  exit 1
}

[ -x "$program" ] || fail "no program at $program (build it with: bash scripts/setup.sh)"
helper=$(dirname "$program")/qarvelo-browser
[ -x "$helper" ] || fail "no qarvelo-browser beside $program"
for tool in Xvfb openbox xdotool wmctrl xclip xwd xdpyinfo convert python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (install it with: bash scripts/setup.sh)"
done

work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "${QV_SCREENSHOTS_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# ---------------------------------------------------------------- waiting

# until SECONDS WHAT COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; fails with "WHAT" after SECONDS.
until_ok() {
  local seconds=$1 what=$2 tries
  shift 2
  for ((tries = seconds * 10; tries > 0; tries--)); do
    "$@" && return 0
    if [ -n "${app:-}" ] && ! kill -0 "$app" 2>/dev/null; then
      fail "the program ended while waiting: $what; its output: $(tail -5 "$work/program.log")"
    fi
    sleep 0.1
  done
  fail "$what (waited ${seconds} s)"
}

# ---------------------------------------------------------------- sample pictures and pages

site=$work/site
mkdir -p "$site"
font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null || true)
fontarg=()
[ -n "$font" ] && fontarg=(-font "$font")

# banner NAME WIDTHxHEIGHT FROM TO POINTSIZE TEXT: a gradient with a white caption.
banner() {
  convert -size "$2" "gradient:$3-$4" "${fontarg[@]}" -pointsize "$5" -fill white \
    -gravity center -annotate +0+0 "$6" -quality 85 "$site/$1"
}
banner slide1.jpg 1920x500 '#FF6A00' '#FFB347' 110 '春季新品 · 全场包邮'
banner slide2.jpg 1920x500 '#1E88E5' '#90CAF9' 110 '满299减50 · 限时三天'
banner slide3.jpg 1920x500 '#8E24AA' '#F48FB1' 110 '会员专享 · 新品八折'
banner fullscreen.jpg 1920x600 '#00897B' '#B2DFDB' 120 '店铺首页 · 全屏海报'
# The banner's base picture leaves the area right of x 290 to the avatars.
convert -size 950x105 'gradient:#FFE0B2-#FF8A65' "${fontarg[@]}" -fill white -gravity west \
  -pointsize 30 -annotate +24-16 '欢迎光临' -pointsize 22 -annotate +24+20 'Qarvelo 旗舰店 · 在线客服' \
  -quality 85 "$site/banner_base.jpg"
banner centre_favourites.gif 190x212 '#FF5080' '#FFC0CB' 28 '收藏本店
惊喜不断'
banner background.jpg 640x360 '#FFF3E0' '#FFCC80' 40 '店铺背景'
banner centre_header.jpg 175x43 '#FF6A00' '#FF9A40' 22 '客 服 中 心'
cp "$repo/forms/pictures/hosted/shop_favourites.gif" "$site/"
for n in 01 02 03 04 05 06 07 08; do cp "$repo/forms/pictures/hosted/avatar$n.png" "$site/"; done
page() {
  cat >"$site/$1" <<EOF
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>$2</title></head>
<body style="margin:0;font-family:sans-serif;background:#FFF7F0">
<div style="background:#FF6A00;color:#fff;padding:24px 40px;font-size:28px">$2</div>
<p style="padding:16px 40px;font-size:18px;color:#555">$3</p>
<p style="padding:0 40px"><a href="//favorite.taobao.com/popup/add_collection.htm?id=1024&itemid=1024&itemtype=0&ownerid=2048">收藏本店</a></p>
</body></html>
EOF
}
page shop.html 'Qarvelo 旗舰店' '本页是截图脚本在 127.0.0.1 上提供的示例店铺首页。'
page sale.html 'Qarvelo 旗舰店 · 特惠专区' '本页是截图脚本在 127.0.0.1 上提供的示例活动页。'

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$site" >"$work/server.out" 2>"$work/server.log" &
pids+=($!)
port() { sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/server.out"; }
has_port() { [ -n "$(port)" ]; }
until_ok 10 "the sample server on 127.0.0.1 did not start" has_port
base=http://127.0.0.1:$(port)
export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1

# mark: later waits look only at requests from now on.
mark() { since=$(wc -l <"$work/server.log"); }
mark
# served NAME: since the mark, the sample server has answered a request for /NAME.
served() {
  awk -v from="$since" -v want="\"GET /$1 " 'NR > from && index($0, want) { found = 1 } END { exit !found }' \
    "$work/server.log"
}
# wait_served NAME...: each was fetched since the mark; then a moment for the
# window to show it.
wait_served() {
  local name
  for name in "$@"; do until_ok 20 "nothing fetched /$name" served "$name"; done
  sleep 0.5
}

# ---------------------------------------------------------------- the virtual screen

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
pids+=($!)
number=$(timeout 20 head -n 1 "$work/displayfd") || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
x_answers() { xdpyinfo >/dev/null 2>&1; }
until_ok 10 "no X server on $DISPLAY" x_answers
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { wmctrl -m >/dev/null 2>&1; }
until_ok 10 "openbox did not start" wm_running

# ---------------------------------------------------------------- the program

folder=$work/program
mkdir -p "$folder"
cp "$program" "$folder/qarvelo"
cp "$helper" "$folder/qarvelo-browser"
(cd "$folder" && exec ./qarvelo) >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")

# The program's windows as "ID WIDTHxHEIGHT TITLE", one a line.
windows() {
  wmctrl -lpG | awk -v pid="$app" '$3 == pid {
    title = $0; for (i = 1; i <= 8; i++) sub(/^[^ ]+ +/, "", title)
    print $1, $6 "x" $7, title }'
}
# find_window TITLE [SIZE]: the id of a program window with that title (and
# size) that is not in $known.
find_window() {
  windows | awk -v title="$1" -v size="${2:-}" -v known=" $known " '
    (size == "" || $2 == size) && index(known, " " $1 " ") == 0 {
      t = $0; sub(/^[^ ]+ [^ ]+ /, "", t); if (t == title && !id) id = $1 }
    END { if (id) print id }'
}
found() { [ -n "$(find_window "$@")" ]; }
# await TITLE [SIZE]: waits for a new window; its id is left in $win.
await() {
  until_ok 20 "no window \"$1\" ${2:+of $2 }appeared" found "$@"
  win=$(find_window "$@")
}
gone() { [[ " $(windows | awk '{ printf "%s ", $1 }') " != *" $1 "* ]]; }
close_window() {
  wmctrl -i -c "$1"
  until_ok 10 "window $1 did not close" gone "$1"
}

# Mouse and keys, at places in a window's own coordinates.
click() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1 sleep 0.2; }
double_click() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click --repeat 2 --delay 120 1 sleep 0.2; }
away() { xdotool mousemove 1275 795 sleep 0.2; }
clip() { printf '%s' "$1" | xclip -selection clipboard -i 2>/dev/null; }
# paste WINDOW X Y TEXT: clicks into the box there and pastes TEXT over its
# content; Home then shows the start of a long line.
paste() {
  clip "$4"
  click "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a ctrl+v Home
  sleep 0.2
}
activate() {
  wmctrl -i -a "$1"
  sleep 0.3
}

# shoot WINDOW NAME: raises the window, moves the mouse off it and writes
# NAME.png from the window's own picture.
shots=$work/shots
mkdir -p "$shots"
shoot() {
  activate "$1"
  away
  xwd -silent -id "$1" >"$work/window.xwd" || fail "could not capture $2"
  convert "xwd:$work/window.xwd" -strip -dither None -colors 256 "PNG8:$shots/$2.png"
  echo "  $2.png"
}

# A window whose form gives it no title shows the program's name, Qarvelo.
known=""
await Qarvelo 750x450
launcher=$win
known=$launcher

# open_window X Y TITLE SIZE: clicks the launcher's button whose centre is at
# X,Y of the launcher and waits for its window ($win).
open_window() {
  activate "$launcher"
  click "$launcher" "$1" "$2"
  await "$3" "$4"
  activate "$win"
}
# Buttons on the launcher's pages: the pages start at 0,129, the buttons are 80x80.
button_x() { echo $(($1 + 40)); }
button_y() { echo $((129 + $1 + 40)); }

echo "Pictures of $program"

# ---------------------------------------------------------------- launcher pages

# The page buttons 装修软件, 实用工具 and 装修素材 (90x100 at 30, 140 and 250,30).
activate "$launcher"
click "$launcher" 75 80
shoot "$launcher" launcher-modules
click "$launcher" 185 80
shoot "$launcher" launcher-tools
click "$launcher" 295 80
shoot "$launcher" launcher-resources
click "$launcher" 75 80

# ---------------------------------------------------------------- module windows

# Places in the windows come from their forms (forms/*.form): a component's
# place plus those of the group boxes and pages that hold it, then to about
# its middle.

# Full-screen carousel: three picture rows, their links, three pictures a turn.
open_window "$(button_x 144)" "$(button_y 30)" 全屏轮播工具 750x660
for row in 1 2 3; do
  y=$((218 + 59 + 10 + 30 * (row - 1)))
  mark
  paste "$win" 181 "$y" "$base/slide$row.jpg"
  wait_served "slide$row.jpg"
  paste "$win" 620 "$y" "https://qarvelo.taobao.com/category-$row.htm"
done
# The count starts with none chosen; its list opens on the first item: the third.
click "$win" $((5 + 617 + 22)) $((444 + 34 + 12))
xdotool key Down Down Return
sleep 0.3
click "$win" 181 $((218 + 59 + 10))
shoot "$win" carousel
close_window "$win"

# Full-screen module: the type (none is chosen at first) 单张图片全屏, then a
# picture address in the code box, measured into the size boxes.
open_window "$(button_x 30)" "$(button_y 30)" 全屏模块工具 500x400
click "$win" $((215 + 51)) $((118 + 12))
xdotool key Return
sleep 0.3
mark
paste "$win" 250 250 "$base/fullscreen.jpg"
wait_served fullscreen.jpg
shoot "$win" fullscreen-module
close_window "$win"

# Side module: the seller's code and the two offsets.
open_window "$(button_x 258)" "$(button_y 30)" 侧边模块工具 450x400
paste "$win" 225 250 "$(printf '<div class="side-bar">\n\t<a href="https://qarvelo.taobao.com/">\n\t\t<img src="%s/centre_favourites.gif">\n\t</a>\n</div>' "$base")"
paste "$win" $((196 + 16)) $((105 + 5 + 12)) 120
paste "$win" $((309 + 16)) $((105 + 5 + 12)) 10
shoot "$win" side-module
close_window "$win"

# Page background: the background picture's address.
open_window "$(button_x 372)" "$(button_y 30)" Qarvelo 380x175
paste "$win" 231 117 "$base/background.jpg"
shoot "$win" background
close_window "$win"

# Navigation CSS: the form's colours and the live preview.
open_window "$(button_x 486)" "$(button_y 30)" Qarvelo 750x465
shoot "$win" navigation
close_window "$win"

# Customer-service centre: shop, pictures, five groups, contacts, then the preview.
open_window "$(button_x 600)" "$(button_y 30)" 客服中心模块工具（侧边） 420x580
paste "$win" 303 58 "https://qarvelo.taobao.com/"
paste "$win" 303 106 "$base/centre_favourites.gif"
paste "$win" 303 154 "$base/centre_header.jpg"
names=(掌柜 小美 小丽 阿杰 小雪)
for i in 1 2 3 4 5; do
  y=$((168 + 45 + 10 + 25 * (i - 1)))
  paste "$win" 248 "$y" "${names[i - 1]}"
  paste "$win" 342 "$y" "qarvelo客服$i"
done
paste "$win" 332 465 "138****1234"
paste "$win" 332 494 "12345678"
paste "$win" 332 523 "周一至周日：9:00—22:00"
mark
click "$win" 223 557
wait_served centre_favourites.gif centre_header.jpg
shoot "$win" service-centre
close_window "$win"

# Shop favourites: the shop page gives the link, the picture shows in the demo.
open_window "$(button_x 30)" "$(button_y 136)" 店铺收藏工具 380x300
paste "$win" 220 50 "$base/shop.html"
paste "$win" 220 80 "$base/shop_favourites.gif"
mark
click "$win" 135 141
wait_served shop.html shop_favourites.gif
shoot "$win" shop-favourites
close_window "$win"

# Shop footer: links, the two contacts, then the preview.
open_window "$(button_x 144)" "$(button_y 136)" 店铺尾页模块工具 950x400
paste "$win" 214 267 "https://qarvelo.taobao.com/"
paste "$win" 214 292 "https://qarvelo.taobao.com/search.htm"
paste "$win" 214 317 "https://qarvelo.taobao.com/category-hot.htm"
paste "$win" 884 264 小美
paste "$win" 884 295 阿杰
paste "$win" 814 266 "qarvelo客服1"
paste "$win" 814 296 "qarvelo客服2"
click "$win" 776 363
shoot "$win" shop-footer
close_window "$win"

# Service banner: an own base picture, eight own avatars and eight entries.
open_window "$(button_x 258)" "$(button_y 136)" 超级客服模块工具 950x250
mark
paste "$win" 247 181 "$base/banner_base.jpg"
wait_served banner_base.jpg
click "$win" 440 181
click "$win" $((560 + 278 + 10)) $((169 + 12))
# The avatar row: position 1 at 290,42 (62x62), 72 apart in groups of 4, 2 and 2.
avatar_x=(0 290 362 434 506 616 688 798 870)
for p in 1 2 3 4 5 6 7 8; do
  banner=$win known="$launcher $win"
  mark
  double_click "$banner" $((avatar_x[p] + 31)) 73
  await "更改头像 ："
  clip "$base/avatar0$p.png"
  xdotool key --clearmodifiers ctrl+a ctrl+v Return
  until_ok 10 "the avatar address box did not close" gone "$win"
  win=$banner known=$launcher
  wait_served "avatar0$p.png"
done
nicknames=(小美 小丽 小雪 小敏 阿杰 阿东 小静 小雨)
for k in 1 2 3 4 5 6 7 8; do
  paste "$win" 512 217 "${nicknames[k - 1]}"
  paste "$win" 647 217 "qarvelo客服$k"
  click "$win" 708 217
done
shoot "$win" service-banner
close_window "$win"

# ---------------------------------------------------------------- tools

activate "$launcher"
click "$launcher" 185 80

# Image-address swapper: a sliced table and the picture-space addresses.
open_window "$(button_x 30)" "$(button_y 32)" Qarvelo 600x450
table='<table id="__01" width="750" height="400" border="0" cellpadding="0" cellspacing="0">
	<tr>
		<td><img src="images/index_01.jpg" width="750" height="200" alt=""></td>
	</tr>
	<tr>
		<td><img src="images/index_02.jpg" width="750" height="200" alt=""></td>
	</tr>
</table>'
paste "$win" 150 288 "$table"
paste "$win" 450 288 "$(printf 'https://img.alicdn.com/imgextra/i1/2048/index_01.gif\nhttps://img.alicdn.com/imgextra/i2/2048/index_02.gif')"
shoot "$win" swapper
close_window "$win"

# Screen colour picker: Space, the mouse over the launcher's orange band, Space.
open_window "$(button_x 144)" "$(button_y 32)" Qarvelo 196x108
xdotool key space mousemove 600 110 sleep 0.5 key space
shoot "$win" colour-picker
close_window "$win"

# Page-view refresher: two sample pages at 60 a minute, stopped once the first
# has had time to show in the browser box. The last window: it stays open, and
# the program goes with the virtual screen.
open_window "$(button_x 384)" "$(button_y 32)" 爆刷流量工具 750x640
paste "$win" 229 41 "$base/shop.html"
paste "$win" 229 77 "$base/sale.html"
paste "$win" 608 73 60
mark
click "$win" 530 186
wait_served shop.html
sleep 2
click "$win" 624 186
click "$win" 229 113
shoot "$win" refresher

# ---------------------------------------------------------------- at 125 %

# start_scaled FACTOR NAME: starts the program once more, from a folder of its
# own, with the screen scaled by FACTOR (as QT_SCALE_FACTOR gives it); its
# launcher is looked for afresh.
start_scaled() {
  local scaled=$work/$2
  mkdir -p "$scaled"
  cp "$program" "$scaled/qarvelo"
  cp "$helper" "$scaled/qarvelo-browser"
  (cd "$scaled" && QT_SCALE_FACTOR=$1 exec ./qarvelo) >"$work/$2.log" 2>&1 &
  app=$!
  pids+=("$app")
  known=""
}

# The launcher once more, from a second start of the program at 125 %, as on a
# laptop screen set to that scale: 750 × 450 becomes 938 × 563 screen pixels.
start_scaled 1.25 scaled
await Qarvelo 938x563
shoot "$win" launcher-125

# ---------------------------------------------------------------- at 150 %

# The full-screen module from a third start at 150 %, with the sample picture
# as at 100 %: 500 × 400 becomes 750 × 600 screen pixels. Places in the
# windows are in screen pixels here, half as large again as in the forms.
at150() { echo $(($1 * 3 / 2)); }
start_scaled 1.5 scaled150
await Qarvelo 1125x675
launcher=$win
known=$launcher
activate "$launcher"
click "$launcher" "$(at150 "$(button_x 30)")" "$(at150 "$(button_y 30)")"
await 全屏模块工具 750x600
activate "$win"
click "$win" "$(at150 $((215 + 51)))" "$(at150 $((118 + 12)))"
xdotool key Return
sleep 0.3
mark
paste "$win" "$(at150 250)" "$(at150 250)" "$base/fullscreen.jpg"
wait_served fullscreen.jpg
shoot "$win" fullscreen-module-150

# ---------------------------------------------------------------- results

mkdir -p "$out"
rm -f "$out"/*.png
cp "$shots"/*.png "$out/"
pictures=("$out"/*.png)
echo "Wrote ${#pictures[@]} pictures to docs/screenshots ($(du -ch "${pictures[@]}" | tail -1 | cut -f1) in all)"
