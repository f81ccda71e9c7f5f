#!/usr/bin/env bash
# Renders the desktop icon of the program (a cross section: grid, existing
# ground and the typical design section) in the sizes the desktop's icon
# theme takes, with ImageMagick. The PNGs are committed; run this again only
# to change their look.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 64 128 256; do
  convert -size 1024x1024 xc:none \
    -draw "scale 16,16
           fill #0b3d5c stroke #1f7a8c stroke-width 1.5 roundrectangle 2,2 62,62 11,11
           fill none stroke #ffffff30 stroke-width 0.6
           line 12,14 12,50 line 22,14 22,50 line 32,14 32,50 line 42,14 42,50 line 52,14 52,50
           line 8,20 56,20 line 8,30 56,30 line 8,40 56,40
           stroke #ffffffb0 stroke-width 1.6 line 8,50 56,50 line 8,12 8,50
           fill #f2b13460 stroke none path 'M 14,38.6 L 22,29.5 L 32,28.5 L 42,29.5 L 50,39.6 L 46,41 L 38,40 L 30,42 L 22,41 Z'
           fill none stroke #d8eef2 stroke-width 2.4 stroke-linejoin round stroke-linecap round
           polyline 8,40 15,38 22,41 30,42 38,40 46,41 56,37
           stroke #f2b134 stroke-width 3 polyline 14,38.6 22,29.5 32,28.5 42,29.5 50,39.6" \
    -draw "scale 16,16 fill none stroke #ffffff80 stroke-width 0.8 stroke-dasharray 2,1.5 line 32,10 32,50" \
    -resize "${size}x${size}" "icons/vantrelograph-${size}.png"
done
