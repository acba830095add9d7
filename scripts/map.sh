#!/usr/bin/env bash
# Builds the corvale command with its plug-ins and maps a flow-case file,
# the horizontal air-water example by default, after installing what a fresh
# Debian machine lacks (run as root for that).  Arguments go to `corvale map`
# (options such as --csv or --points 10, and a case file of your own, relative
# to the directory this is run from).  Stdout holds only corvale's output:
# installing and building write to stderr, and a successful build is quiet
# while a failed one shows all its output there.  BUILD_DIR picks the build
# directory (default: build); a relative one is taken from the repository
# root, as in the other scripts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
[[ $build == /* ]] || build=$root/$build

# Runs a command quietly; when it fails, its whole output goes to stderr
# (a generator such as Ninja reports the failing step on stdout).
quietly() {
    local output status=0
    output=$("$@" 2>&1) || status=$?
    if [ "$status" -ne 0 ]; then
        printf '%s\n' "$output" >&2
    fi
    return "$status"
}

bash "$root/scripts/install.sh" >&2

if [ ! -x "$build/bin/corvale" ]; then
    echo "map.sh: building corvale in $build (first run: a minute or two)" >&2
fi
quietly cmake -S "$root" -B "$build"
quietly cmake --build "$build" --target corvale -j"$(nproc)"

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
