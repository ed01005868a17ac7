#!/usr/bin/env bash
# Cross-builds Byteloupe for 64-bit Windows: a static Qt for Windows first (built once,
# then reused; see scripts/windows/qt-statique.sh), then the program and its tests in
# build-windows/. build-windows/byteloupe.exe needs nothing beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installe-dependances.sh g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev xz-utils \
    libgcrypt-mingw-w64-dev libz-mingw-w64-dev

qt=$(scripts/windows/qt-statique.sh)
echo "Qt pour Windows : $qt"

# Qt's tool chain file finds the static Qt; it loads ours for the compilers.
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/scripts/windows/mingw-w64.cmake"
cmake --build build-windows ${BYTELOUPE_TACHES:+-j "$BYTELOUPE_TACHES"}

# The program file stands alone: a GUI program (no console window) that loads only
# Windows' own DLLs, never Qt's, the compiler's, libgcrypt's nor zlib's.
exe=build-windows/byteloupe.exe
entete=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Subsystem.*(Windows GUI)' <<< "$entete" || { echo "$exe n'est pas un programme graphique" >&2; exit 1; }
if grep -iE 'DLL Name: (Qt6|libstdc|libgcc|libwinpthread|libgcrypt|libgpg-error|zlib)' <<< "$entete"; then
    echo "$exe dépend de DLL qui ne sont pas dans Windows" >&2
    exit 1
fi
ls -l "$exe"
