#!/usr/bin/env bash
# Configures, builds and runs the whole test suite through CTest, after
# installing what a fresh Debian machine lacks (run as root for that).
# Extra arguments go to the CMake configure step; BUILD_DIR picks the build
# directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

bash scripts/install.sh

cmake -S . -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
