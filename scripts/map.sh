#!/usr/bin/env bash
# Builds the corvale command with its plug-ins and maps a flow-case file,
# the horizontal air-water example by default, after installing what a fresh
# Debian machine lacks (run as root for that).  Arguments go to `corvale map`
# (options such as --csv or --points 10, and a case file of your own).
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

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target corvale -j"$(nproc)" >/dev/null

casefile=examples/horizontal.txt
for argument in "$@"; do
    [ -f "$argument" ] && casefile=
done
exec "$build/bin/corvale" map "$@" ${casefile:+"$casefile"}
