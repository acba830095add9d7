#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the system,
# and any further Debian packages named as arguments (run as root for that);
# does nothing when everything is there.
set -euo pipefail
missing=()
for package in qt6-base-dev cmake make g++ "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
