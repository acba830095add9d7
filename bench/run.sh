#!/usr/bin/env bash
# Builds the benchmark twice, as is and with the system's messages compiled
# out (CORVALE_NO_MESSAGES=ON, the floor), and runs it: the three modes take
# turns round by round, and it prints their medians and the medians of each
# round's ratios to the floor.  BUILD_DIR and FLOOR_BUILD_DIR pick the two
# build directories; extra arguments go to corvalebench (e.g. --runs 15, the
# number of rounds).  Installs what a fresh Debian machine lacks (run as root
# for that).  Stdout holds only corvalebench's output: installing, configuring
# and building write to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh >&2
build=${BUILD_DIR:-build}
floor=${FLOOR_BUILD_DIR:-build-nomessages}

if [ ! -x "$build/bin/corvalebench" ] || [ ! -x "$floor/bin/corvalebench" ]; then
    echo "bench/run.sh: building corvalebench twice in $build and $floor;" \
        "this takes a few minutes the first time" >&2
fi
cmake -S . -B "$build" -DCORVALE_NO_MESSAGES=OFF >&2
cmake --build "$build" --target corvalebench -j"$(nproc)" >&2
cmake -S . -B "$floor" -DCORVALE_NO_MESSAGES=ON >&2
cmake --build "$floor" --target corvalebench -j"$(nproc)" >&2

"$build/bin/corvalebench" --floor "$floor/bin/corvalebench" "$@"
