#!/usr/bin/env bash
# Builds Byteloupe for speed (Release, in build-mesure/) and runs its benchmark, which
# prints one Markdown table (one part of it when named: scripts/mesure.sh chaines, or
# recherche-adverse for the search's crafted inputs alone). It writes about 1 GiB of files
# next to the benchmark and removes them; run as root, it also empties the page cache
# before each timed open. The checksum rows hold SHA-256 against the openssl command.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installe-dependances.sh openssl
cmake -S . -B build-mesure -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-mesure --target byteloupe_mesure
exec build-mesure/bench/byteloupe_mesure "$@"
