#!/bin/sh
# Assembles the animated and still GIF pictures from the PNG frames that
# draw_pictures leaves in FRAMEDIR: every FRAMEDIR/<name>.gif.d holds frames
# 00.png, 01.png, ... and a file "delays" with one delay per line in 1/100 s.
# Usage: make_gifs.sh FRAMEDIR OUTDIR
set -eu
frames=$1
out=$2
command -v convert >/dev/null || { echo "make_gifs.sh: ImageMagick convert is missing" >&2; exit 1; }

find "$frames" -type d -name '*.gif.d' | sort | while read -r dir; do
    rel=${dir#"$frames"/}
    gif="$out/${rel%.d}"
    mkdir -p "$(dirname "$gif")"
    set --
    i=0
    while read -r delay; do
        set -- "$@" -delay "$delay" "$dir/$(printf '%02d' "$i").png"
        i=$((i + 1))
    done < "$dir/delays"
    # No dithering: the flat colours stay clean and the files small.
    convert -dispose Background "$@" +dither -layers Optimize -loop 0 "$gif"
done
