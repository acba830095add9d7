#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the system,
# and any further Debian packages named as arguments (run as root for that);
# does nothing when everything is there.  Writes nothing to stdout, so that
# the scripts that call it keep stdout for their own output: apt-get's output
# goes to stderr, after one line naming what is installed.
set -euo pipefail
missing=()
for package in qt6-base-dev cmake make g++ "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "install.sh: installing ${missing[*]} (apt-get)" >&2
    apt-get update >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >&2
fi
