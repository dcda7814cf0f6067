#!/usr/bin/env bash
# Draws the program's own pictures into resources/embedded/ with ImageMagick.
# The output is reproducible: no time stamps or other metadata are written.
set -euo pipefail
cd "$(dirname "$0")/embedded"

# out <file> <format> <convert arguments...>
out() { local f=$1 fmt=$2; shift 2; convert "$@" -strip -define png:exclude-chunks=date,time "$fmt:$f"; }

# Program icon: a navy globe with its equator and one meridian in light blue
# and a red great-circle arc between two white points. Drawn at 4x, then
# reduced, so the small sizes stay smooth.
icon() {
  local n=$1 s=$(( $1 * 4 ))
  local c=$(( s / 2 )) r=$(( s * 45 / 100 )) w=$(( s / 24 + 1 ))
  out "programicon$n.png" PNG32 -size ${s}x${s} xc:none \
    -fill 'rgb(20,45,110)' -stroke 'rgb(150,190,240)' -strokewidth $w \
    -draw "circle $c,$c $((c + r)),$c" \
    -fill none -strokewidth $(( w / 2 + 1 )) \
    -draw "line $((c - r)),$c $((c + r)),$c" \
    -draw "ellipse $c,$c $((r * 45 / 100)),$r 0,360" \
    -stroke 'rgb(230,40,40)' -strokewidth $(( w + 1 )) \
    -draw "bezier $((c - r * 6 / 10)),$((c + r * 4 / 10)) $c,$((c - r * 9 / 10)) $((c + r * 6 / 10)),$((c - r * 3 / 10))" \
    -stroke none -fill white \
    -draw "circle $((c - r * 6 / 10)),$((c + r * 4 / 10)) $((c - r * 6 / 10 + w * 2)),$((c + r * 4 / 10))" \
    -draw "circle $((c + r * 6 / 10)),$((c - r * 3 / 10)) $((c + r * 6 / 10 + w * 2)),$((c - r * 3 / 10))" \
    -filter Lanczos -resize ${n}x${n}
}
for n in 16 32 48; do icon $n; done
out programiconbmp.png PNG32 programicon32.png

# Pan arrows, 12 x 12, dark grey triangles on transparent ground.
arrow() { out "$1.png" PNG32 -size 12x12 xc:none -fill 'rgb(40,40,40)' -draw "polygon $2"; }
arrow left  "8,1 8,10 2,5.5"
arrow right "3,1 3,10 9,5.5"
arrow up    "1,8 10,8 5.5,2"
arrow down  "1,3 10,3 5.5,9"

# About background: 33 x 211, blue at the top to dark navy at the bottom.
out aboutback.png PNG24 -size 33x211 'gradient:rgb(51,72,135)-rgb(0,15,56)'

# Maker's logo, 60 x 62: a kestrel's wing over a rounded tile.
out skymarle.png PNG32 -size 60x62 xc:none \
  -fill 'rgb(0,128,255)' -draw "roundrectangle 2,2 57,59 10,10" \
  -fill white -draw "polygon 8,40 30,14 52,22 34,28 46,44 28,34" \
  -fill 'rgb(255,255,0)' -draw "circle 30,47 33,47"
