#!/usr/bin/env bash
# Renders the splash bitmaps of the three display tiers with ImageMagick.
# The PNGs are committed; run this again to change their look or the version.
set -euo pipefail
cd "$(dirname "$0")"
# The version shown is the CMake project's.
version=$(sed -n 's/^project(Vantrelograph VERSION \([0-9.]*\).*/\1/p' ../../CMakeLists.txt)
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold')

# MVG line primitives joining the given points, in percent of the bitmap size.
segments() {
  local w=$1 h=$2; shift 2
  local out="" px="" py=""
  for p in "$@"; do
    local x=$(( w * ${p%,*} / 100 )) y=$(( h * ${p#*,} / 100 ))
    [ -n "$px" ] && out+="line $px,$py $x,$y "
    px=$x; py=$y
  done
  printf '%s' "$out"
}

for size in 400x151 600x226 823x310; do
  w=${size%x*}; h=${size#*x}
  title=$(( h / 5 )); sub=$(( h / 12 ))
  ground=$(segments "$w" "$h" 5,80 25,62 45,70 65,55 95,66)
  design=$(segments "$w" "$h" 5,72 35,72 50,58 65,72 95,72)
  convert -size "${size}" gradient:'#0b3d5c-#1f7a8c' \
    -fill none -stroke '#ffffff60' -strokewidth $(( w / 200 + 1 )) -draw "$ground" \
    -stroke '#f2b134' -strokewidth $(( w / 150 + 1 )) -draw "$design" \
    -stroke none -fill white -font "$font" -pointsize "$title" -gravity northwest \
    -annotate +$(( w*5/100 ))+$(( h*10/100 )) 'Vantrelograph' \
    -fill '#d8eef2' -pointsize "$sub" \
    -annotate +$(( w*5/100 ))+$(( h*10/100 + title + sub/2 )) 'Cross sections for civil and survey engineers  -  V'"$version" \
    "splash-${size}.png"
done
