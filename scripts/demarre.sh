#!/usr/bin/env bash
# Builds Byteloupe and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installe-dependances.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target byteloupe
exec build/byteloupe
