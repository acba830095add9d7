#!/usr/bin/env bash
# Builds the benchmark twice, as is and with the system's messages compiled
# out (CORVALE_NO_MESSAGES=ON, the floor), and runs it: it prints the medians
# of the three modes and their ratios to the floor.  BUILD_DIR and
# FLOOR_BUILD_DIR pick the two build directories; extra arguments go to
# corvalebench (e.g. --runs 15).  Installs what a fresh Debian machine lacks
# (run as root for that).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh
build=${BUILD_DIR:-build}
floor=${FLOOR_BUILD_DIR:-build-nomessages}

cmake -S . -B "$build" -DCORVALE_NO_MESSAGES=OFF >/dev/null
cmake --build "$build" --target corvalebench -j"$(nproc)"
cmake -S . -B "$floor" -DCORVALE_NO_MESSAGES=ON >/dev/null
cmake --build "$floor" --target corvalebench -j"$(nproc)"

"$build/bin/corvalebench" --floor "$floor/bin/corvalebench" "$@"
