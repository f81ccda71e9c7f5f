#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELOGRAPH_TESTS=OFF >/dev/null
cmake --build build/app --parallel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting under xvfb-run."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" ./build/app/src/app/vantrelograph "$@"
fi
exec ./build/app/src/app/vantrelograph "$@"
