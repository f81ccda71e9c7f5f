#!/usr/bin/env bash
# Renders the splash bitmaps of the three display tiers with ImageMagick.
# The PNGs are committed; run this again only to change their look.
set -euo pipefail
cd "$(dirname "$0")"
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold')
for size in 400x151 600x226 823x310; do
  w=${size%x*}; h=${size#*x}
  title=$(( h / 5 )); sub=$(( h / 12 ))
  convert -size "${size}" gradient:'#0b3d5c-#1f7a8c' \
    -stroke '#ffffff40' -strokewidth $(( w / 200 + 1 )) -fill none \
    -draw "polyline $(( w*5/100 )),$(( h*80/100 )) $(( w*25/100 )),$(( h*62/100 )) $(( w*45/100 )),$(( h*70/100 )) $(( w*65/100 )),$(( h*55/100 )) $(( w*95/100 )),$(( h*66/100 ))" \
    -stroke '#f2b134' -strokewidth $(( w / 150 + 1 )) \
    -draw "polyline $(( w*5/100 )),$(( h*72/100 )) $(( w*35/100 )),$(( h*72/100 )) $(( w*50/100 )),$(( h*58/100 )) $(( w*65/100 )),$(( h*72/100 )) $(( w*95/100 )),$(( h*72/100 ))" \
    -stroke none -fill white -font "$font" -pointsize "$title" -gravity northwest \
    -annotate +$(( w*5/100 ))+$(( h*10/100 )) 'Vantrelograph' \
    -fill '#d8eef2' -pointsize "$sub" \
    -annotate +$(( w*5/100 ))+$(( h*10/100 + title + sub/2 )) 'Cross sections for civil and survey engineers  -  V4.20' \
    "splash-${size}.png"
done
