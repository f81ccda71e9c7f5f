#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTRELOGRAPH_SANITIZE=ON -DVANTRELOGRAPH_TESTS=ON >/dev/null
cmake --build build/test --parallel
cd build/test
ctest --output-on-failure --parallel "$(nproc)" "$@"
