#!/usr/bin/env bash
# Makes the pictures of the README in docs/ from the example project, so that
# they show the program as it is: the main window, the section viewer, the
# page layout and the earthwork volumes of the application running on a
# virtual X server (Xvfb, with openbox to manage its windows, driven by keys
# through xdotool), and the example's sheet as the PDF export prints it,
# rasterised by poppler, whole and in detail.
#
#   scripts/screenshots.sh [DISPLAY_NUMBER]      (default 99; the X display to start)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
number=${1:-99}
display=":$number"

./scripts/install-deps.sh
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELOGRAPH_TESTS=OFF >/dev/null
cmake --build build/app --parallel --target vantrelograph vantrelograph-cli
app="$root/build/app/src/app/vantrelograph"
cli="$root/build/app/src/cli/vantrelograph-cli"
docs="$root/docs"
mkdir -p "$docs"

# A folder of a fixed name, as the status bar shows the path of the file.
work="${TMPDIR:-/tmp}/vantrelograph-example-$number"
rm -rf "$work"
mkdir -p "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if xdpyinfo -display "$display" >/dev/null 2>&1; then
  echo "display $display is taken; name a free one: $0 NUMBER" >&2
  exit 1
fi
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY="$display"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The window of that title, once it is shown.
window() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1) || {
    echo "no window \"$1\" came up" >&2
    exit 1
  }
  echo "$id"
}

shot() { # FILE WINDOW
  sleep 1.5 # let it paint
  import -window "$2" "$docs/$1"
  echo "docs/$1"
}

# The example opened as a user opens it (typical, then ground: the ground
# table is shown), in a folder of its own for the configuration file.
cp examples/road-sections.gxml examples/road-sections.txml "$work/"
(cd "$work" && exec "$app" road-sections.txml road-sections.gxml) >/dev/null 2>&1 &
pids+=($!)
main=$(window "^Vantrelograph V.*road-sections.gxml$")
shot main-window.png "$main"

# The viewer, on the sixth section (0+125: its fill beside its total).
xdotool windowactivate --sync "$main" key ctrl+r
viewer=$(window "^Section Viewer$")
for _ in 1 2 3 4 5; do
  xdotool windowactivate --sync "$viewer" key Next # Page Down: the next section
  sleep 0.3
done
shot viewer.png "$viewer"
xdotool windowactivate --sync "$viewer" key Escape

xdotool windowactivate --sync "$main" key ctrl+l
layout=$(window "^Section Layout$")
shot layout.png "$layout"
xdotool windowactivate --sync "$layout" key Escape

# Section > Earthwork Volumes...: the fifth entry of the Section menu.
xdotool windowactivate --sync "$main" key alt+c
sleep 0.5
xdotool key Down Down Down Down Return
volumes=$(window "^Earthwork Volumes$")
shot volumes.png "$volumes"
xdotool windowactivate --sync "$volumes" key Escape

# The printed sheet: the PDF export of the example in its default plot style,
# the whole page, and section 0+075 (cut and fill side by side) at print
# resolution.
"$cli" export examples/road-sections.gxml examples/road-sections.txml -o "$work/sheet.pdf" >/dev/null
pdftoppm -r 60 -png -singlefile "$work/sheet.pdf" "$docs/sheet"
echo "docs/sheet.png"
read -r x y < <(python3 - examples/road-sections.gxml <<'EOF'
import sys
import xml.etree.ElementTree as ET
# The section's place (its grid centre, cm from the sheet's lower-left
# corner) as page pixels at 200 dpi, the page's 12 mm margin added, y down:
# its grid of 250 x 50 mm with the labels left and above it and the two rows
# of the table below.
s = next(s for s in ET.parse(sys.argv[1]).getroot().iter("Section") if s.get("Name") == "0+075")
x = 10 * float(s.findtext("XPositionOnPaper"))
y = 10 * float(s.findtext("YPositionOnPaper"))
px = 200 / 25.4
print(round((12 + x - 146) * px), round((12 + 570 - y - 36) * px))
EOF
)
pdftoppm -r 200 -png -singlefile -x "$x" -y "$y" -W $((278 * 200 * 10 / 254)) -H $((90 * 200 * 10 / 254)) \
  "$work/sheet.pdf" "$docs/sheet-detail"
echo "docs/sheet-detail.png"
