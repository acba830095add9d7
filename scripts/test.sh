#!/usr/bin/env bash
# Configures, builds and runs the whole test suite through CTest, after
# installing what a fresh Debian machine lacks (run as root for that).
# Extra arguments go to the CMake configure step; BUILD_DIR picks the build
# directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

missing=()
for package in qt6-base-dev cmake g++; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

cmake -S . -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
