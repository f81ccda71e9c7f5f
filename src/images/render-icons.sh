#!/usr/bin/env bash
# Renders the application's icons with ImageMagick: every action icon in the
# three tier sizes (32, 48, 64 px), the 128 px images of the table's context
# menu and the DXF dialog, and the window icon. Each icon is drawn once on a
# 256 px canvas in a 64-unit coordinate system and scaled down.
# The PNGs are committed; run this again to change their look or the version.
set -euo pipefail
cd "$(dirname "$0")"
# The version shown is the CMake project's.
version=$(sed -n 's/^project(Vantrelograph VERSION \([0-9.]*\).*/\1/p' ../../CMakeLists.txt)
bold=$(fc-match -f '%{file}' 'DejaVu Sans:bold')

page='fill white stroke #44546a stroke-width 2 path "M 14,6 L 40,6 L 52,18 L 52,58 L 14,58 Z"
      fill #d5dce6 path "M 40,6 L 40,18 L 52,18 Z"'
floppy='fill #2f6db5 stroke #1d4677 stroke-width 2 roundrectangle 8,8 56,56 4,4
        fill #e9eef5 stroke none rectangle 16,10 46,26
        fill #1d4677 rectangle 38,12 43,24
        fill white stroke #1d4677 stroke-width 1.5 rectangle 14,34 50,54
        stroke #9aa8b8 stroke-width 1.5 line 18,40 46,40 line 18,45 46,45 line 18,50 40,50'

draw_icon() { # name, MVG in 64-unit coordinates
  local name=$1 mvg=$2
  convert -size 256x256 xc:none -strokewidth 1 -draw "scale 4,4 ${mvg}" "/tmp/vg-icon-$name.png"
}

text_icon() { # name, MVG, text, colour, pointsize, y offset (256 px canvas)
  local name=$1 mvg=$2 text=$3 colour=$4 size=$5 dy=$6
  convert -size 256x256 xc:none -draw "scale 4,4 ${mvg}" \
    -font "$bold" -pointsize "$size" -fill "$colour" -gravity center -annotate +0+"$dy" "$text" \
    "/tmp/vg-icon-$name.png"
}

draw_icon filenew "$page
  fill #2e9d4a stroke white stroke-width 1.5 circle 46,46 46,34
  stroke white stroke-width 4 line 46,39 46,53 line 39,46 53,46"

draw_icon fileopen "fill #e0a82e stroke #9a6b10 stroke-width 2 path 'M 6,16 L 24,16 L 29,21 L 54,21 L 54,54 L 6,54 Z'
  fill #f6cf5f path 'M 6,54 L 14,30 L 62,30 L 54,54 Z'"

draw_icon filesave "$floppy"

draw_icon filesaveas "$floppy
  fill #f2b134 stroke #8a5a00 stroke-width 1.5 path 'M 36,58 L 38,50 L 58,30 L 64,36 L 44,56 Z'
  fill #444444 stroke none path 'M 36,58 L 38,50 L 44,56 Z'"

draw_icon import "$page
  stroke #44546a stroke-width 2 line 20,24 40,24 line 20,30 44,30 line 20,36 34,36
  fill #2e9d4a stroke #1d6b31 stroke-width 1.5 path 'M 2,44 L 22,44 L 22,37 L 34,48 L 22,59 L 22,52 L 2,52 Z'"

draw_icon exit "fill none stroke #c0392b stroke-width 7 stroke-linecap round arc 10,12 54,56 -50,230
  line 32,6 32,32"

draw_icon undo "fill none stroke #2f6db5 stroke-width 7 stroke-linecap round stroke-linejoin round polyline 18,24 38.0,24.0 41.6,24.5 45.0,25.9 47.9,28.1 50.1,31.0 51.5,34.4 52.0,38.0 51.5,41.6 50.1,45.0 47.9,47.9 45.0,50.1 41.6,51.5 38.0,52.0 22,52
  fill #2f6db5 stroke none path 'M 4,26 L 22,12 L 22,40 Z'"

draw_icon redo "fill none stroke #2f6db5 stroke-width 7 stroke-linecap round stroke-linejoin round polyline 46,24 26.0,24.0 22.4,24.5 19.0,25.9 16.1,28.1 13.9,31.0 12.5,34.4 12.0,38.0 12.5,41.6 13.9,45.0 16.1,47.9 19.0,50.1 22.4,51.5 26.0,52.0 42,52
  fill #2f6db5 stroke none path 'M 60,26 L 42,12 L 42,40 Z'"

draw_icon cut "stroke #5a6470 stroke-width 5 stroke-linecap round line 18,6 42,42 line 46,6 22,42
  fill none stroke #c0392b stroke-width 5 circle 16,48 16,57 circle 48,48 48,57"

draw_icon copy "fill #e9eef5 stroke #44546a stroke-width 2 rectangle 6,6 38,44
  stroke #9aa8b8 line 11,14 33,14 line 11,20 33,20 line 11,26 28,26
  fill white stroke #44546a stroke-width 2 rectangle 24,20 58,58
  stroke #2f6db5 line 30,30 52,30 line 30,37 52,37 line 30,44 46,44"

draw_icon paste "fill #b07a3c stroke #6e4a1f stroke-width 2 roundrectangle 8,8 48,58 4,4
  fill #cfd6df stroke #5a6470 roundrectangle 18,4 38,14 3,3
  fill white stroke #44546a stroke-width 2 rectangle 26,24 58,60
  stroke #2f6db5 line 31,33 53,33 line 31,40 53,40 line 31,47 47,47"

draw_icon pagesetup "fill white stroke #44546a stroke-width 2 rectangle 12,12 58,52
  stroke #c0392b stroke-width 2 line 4,12 4,52 line 1,12 7,12 line 1,52 7,52
  line 12,60 58,60 line 12,57 12,63 line 58,57 58,63
  stroke #2f6db5 stroke-width 1.5 fill none rectangle 18,18 52,46"

draw_icon edittitleblock "fill white stroke #44546a stroke-width 2 rectangle 4,10 60,54
  fill #d5e6f7 stroke #2f6db5 stroke-width 1.5 rectangle 36,36 60,54
  line 36,42 60,42 line 36,48 60,48 line 46,36 46,54
  fill none stroke #2e9d4a stroke-width 2 polyline 8,30 16,24 24,27 32,20"

draw_icon xsection-setting "fill white stroke #44546a stroke-width 2 roundrectangle 4,6 60,58 4,4
  fill none stroke #8a5a00 stroke-width 3 polyline 8,40 18,34 28,38 38,30 48,33 56,28
  stroke #c0392b stroke-width 3 polyline 8,34 22,34 30,26 40,26 48,34 56,34
  stroke #2f6db5 stroke-width 2 line 10,50 54,50
  fill #2f6db5 stroke white stroke-width 1 circle 24,50 24,54 circle 42,50 42,54"

draw_icon sectionlayout "fill white stroke #44546a stroke-width 2 rectangle 2,8 62,56
  fill #d5e6f7 stroke #2f6db5 stroke-width 1.5 rectangle 7,13 22,29 rectangle 25,13 40,29 rectangle 43,13 58,29
  rectangle 7,33 22,49 rectangle 25,33 40,49
  fill #f6e3c1 stroke #8a5a00 rectangle 43,33 58,51"

draw_icon xycopy2xs "fill white stroke #44546a stroke-width 2 rectangle 2,6 34,42
  fill #d5e6f7 stroke #2f6db5 stroke-width 1.5 rectangle 6,10 17,22 rectangle 20,10 31,22 rectangle 6,26 17,38
  fill white stroke #44546a stroke-width 2 rectangle 30,34 62,62
  stroke #9aa8b8 stroke-width 1.5 line 30,43 62,43 line 30,52 62,52 line 42,34 42,62
  fill #2e9d4a stroke #1d6b31 stroke-width 1.5 path 'M 36,8 L 50,8 L 50,2 L 62,14 L 50,26 L 50,20 L 36,20 Z'"

draw_icon sectionviewer "fill white stroke #44546a stroke-width 2 rectangle 2,6 54,50
  fill none stroke #8a5a00 stroke-width 2.5 polyline 6,38 16,32 26,36 36,26 50,30
  stroke #2f6db5 stroke-width 5 circle 38,38 38,50
  stroke #44546a stroke-width 7 stroke-linecap round line 47,47 59,59"

text_icon autocad "fill #c0392b stroke #7b241c stroke-width 2 roundrectangle 4,4 60,60 8,8
  fill none stroke white stroke-width 3 path 'M 32,10 L 14,30 L 50,30 Z'" DXF white 72 48

text_icon info "fill #2f6db5 stroke #1d4677 stroke-width 2 circle 32,32 32,4" i white 170 8

draw_icon minus "fill #c0392b stroke #7b241c stroke-width 2 circle 32,32 32,4
  stroke white stroke-width 8 stroke-linecap round line 18,32 46,32"

draw_icon plus "fill #2e9d4a stroke #1d6b31 stroke-width 2 circle 32,32 32,4
  stroke white stroke-width 8 stroke-linecap round line 18,32 46,32 line 32,18 32,46"

draw_icon arrowup "fill #2f6db5 stroke #1d4677 stroke-width 2 stroke-linejoin round
  path 'M 32,6 L 58,34 L 42,34 L 42,58 L 22,58 L 22,34 L 6,34 Z'"

draw_icon arrowdown "fill #2f6db5 stroke #1d4677 stroke-width 2 stroke-linejoin round
  path 'M 32,58 L 58,30 L 42,30 L 42,6 L 22,6 L 22,30 L 6,30 Z'"

lens='fill white stroke #2f6db5 stroke-width 5 circle 26,26 26,46
      stroke #44546a stroke-width 8 stroke-linecap round line 41,41 58,58'

draw_icon zoom-in "$lens
  stroke #2e9d4a stroke-width 5 stroke-linecap round line 16,26 36,26 line 26,16 26,36"

draw_icon zoom-out "$lens
  stroke #c0392b stroke-width 5 stroke-linecap round line 16,26 36,26"

draw_icon zoom-extent "fill #d5e6f7 stroke #44546a stroke-width 2 rectangle 18,18 46,46
  fill none stroke #8a5a00 stroke-width 2.5 polyline 20,38 27,32 33,35 38,27 44,30
  stroke #2f6db5 stroke-width 5 stroke-linecap round stroke-linejoin round
  polyline 4,16 4,4 16,4 polyline 48,4 60,4 60,16 polyline 60,48 60,60 48,60 polyline 16,60 4,60 4,48"

draw_icon previous "fill #2f6db5 stroke #1d4677 stroke-width 2 circle 32,32 32,4
  fill white stroke none path 'M 18,32 L 40,16 L 40,48 Z'"

draw_icon next "fill #2f6db5 stroke #1d4677 stroke-width 2 circle 32,32 32,4
  fill white stroke none path 'M 46,32 L 24,16 L 24,48 Z'"

for name in filenew fileopen filesave filesaveas import exit undo redo cut copy paste pagesetup \
            edittitleblock xsection-setting sectionlayout xycopy2xs sectionviewer autocad info minus plus arrowup arrowdown \
            zoom-in zoom-out zoom-extent previous next; do
  for size in 32 48 64; do
    convert "/tmp/vg-icon-$name.png" -filter Lanczos -resize ${size}x${size} "$name-$size.png"
  done
done
for name in cut copy paste autocad; do
  convert "/tmp/vg-icon-$name.png" -filter Lanczos -resize 128x128 "$name-128.png"
done

# Window icon: a section drawing on the splash colours.
convert -size 256x256 xc:none \
  -draw "scale 4,4 fill #0b3d5c stroke #1f7a8c stroke-width 2 roundrectangle 2,2 62,62 10,10
         fill none stroke #ffffff99 stroke-width 2 line 8,50 56,50 line 8,14 8,50
         stroke #d8eef2 stroke-width 3 polyline 8,44 20,36 32,40 44,30 56,35
         stroke #f2b134 stroke-width 3.5 polyline 8,38 22,38 30,28 40,28 48,38 56,38" \
  -font "$bold" -pointsize 44 -fill white -gravity north -annotate +0+14 "V$version" \
  -filter Lanczos -resize 128x128 vantrelograph410.png

rm -f /tmp/vg-icon-*.png
