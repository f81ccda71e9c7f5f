#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTRELOGRAPH_SANITIZE=ON -DVANTRELOGRAPH_TESTS=ON >/dev/null
cmake --build build/test --parallel
cd build/test
# The layout preview's tests need an OpenGL context, which the offscreen
# platform cannot give: without a display they get a virtual X server (with
# Mesa's software OpenGL); every other test stays on offscreen.
xserver=()
if [ -z "${DISPLAY:-}" ]; then
  xserver=(xvfb-run -a -s "-screen 0 1600x1200x24")
fi
"${xserver[@]}" ctest --output-on-failure --parallel "$(nproc)" "$@"
