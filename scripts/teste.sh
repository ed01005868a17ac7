#!/usr/bin/env bash
# Builds Byteloupe and runs its tests twice: a plain build, whose installation is then
# staged and validated, and one under AddressSanitizer and UndefinedBehaviorSanitizer,
# where any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

# Beyond the build: the launcher and metainfo checkers; a virtual X display with a window
# manager, typed keys and xprop for what only a real X server shows; for reading the
# window as a screen reader does, a D-Bus session with its accessibility bus, and the
# screen reader Orca itself for what it says; for giving
# files access lists and attributes that a save must keep, acl and attr; for the
# checksums' reference, Python's hashlib and zlib.
scripts/installe-dependances.sh desktop-file-utils appstream \
    xvfb xauth openbox xdotool x11-utils dbus-daemon at-spi2-core python3-pyatspi orca acl attr python3 "$@"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure
scripts/verifie-installation.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBYTELOUPE_SANITIZE=ON
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure
