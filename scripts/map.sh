#!/usr/bin/env bash
# Builds the corvale command with its plug-ins and maps a flow-case file,
# the horizontal air-water example by default, after installing what a fresh
# Debian machine lacks (run as root for that).  Arguments go to `corvale map`
# (options such as --csv or --points 10, and a case file of your own, relative
# to the directory this is run from).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

bash "$root/scripts/install.sh"

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target corvale -j"$(nproc)" >/dev/null

# The example unless a case file is named: an argument that is neither an
# option nor the value of one.
named=
expectValue=
for argument in "$@"; do
    if [ -n "$expectValue" ]; then
        expectValue=
    elif [[ $argument == --points || $argument == --tolerance || $argument == --slip
            || $argument == --plugins ]]; then
        expectValue=1
    elif [[ $argument != -* ]]; then
        named=1
    fi
done
if [ -n "$named" ]; then
    exec "$build/bin/corvale" map "$@"
fi
exec "$build/bin/corvale" map "$@" "$root/examples/horizontal.txt"
