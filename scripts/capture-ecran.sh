#!/usr/bin/env bash
# Takes the README's picture of the main window with a file open,
# docs/fenetre-principale.png, on a virtual X display: the real widgets through the
# xcb platform, without the frame that a window manager would draw around them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installe-dependances.sh xvfb xauth
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target byteloupe_capture
mkdir -p docs
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1024x768x24" \
    build/tools/byteloupe_capture docs/fenetre-principale.png
echo "docs/fenetre-principale.png"
