#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source, the same
# version as the installed qt6-base-dev (whose moc, rcc and uic the cross build runs),
# and prints its prefix. A prefix already built with the same version and options is
# reused; BYTELOUPE_QT_WINDOWS=<prefix> names one built elsewhere.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)

if [ -n "${BYTELOUPE_QT_WINDOWS:-}" ]; then
    echo "$BYTELOUPE_QT_WINDOWS"
    exit 0
fi

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    # Debian's source has no wintab.h.
    -DFEATURE_tabletevent=OFF
    # These do not link statically with MinGW.
    -DFEATURE_direct2d=OFF -DFEATURE_direct2d1_1=OFF
    -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF
    # The windows platform plugin does not compile without OpenGL.
    -DINPUT_opengl=desktop
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    # The offscreen platform plugin, which the tests use, draws text with FreeType.
    -DFEATURE_freetype=ON
)
# A change to the options or to the tool chain makes a new prefix.
empreinte=$( (printf '%s\n' "${options[@]}"; cat "$ici/mingw-w64.cmake") | sha256sum | cut -c1-12)
cache=/var/cache/byteloupe
[ -w /var/cache ] || [ -w "$cache" ] || cache=${XDG_CACHE_HOME:-$HOME/.cache}/byteloupe
prefixe=$cache/qt-${version%%+*}-mingw-w64-statique-$empreinte
if [ -f "$prefixe/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "$prefixe"
    exit 0
fi

chantier=$cache/chantier-$empreinte
rm -rf "$chantier" "$prefixe"
mkdir -p "$chantier/sources.list.d" "$chantier/listes/partial" "$chantier/archives/partial"
trap 'rm -rf "$chantier"' EXIT

# The source entries copy the machine's binary ones; apt works on lists of its own here,
# leaving the machine's configuration and lists alone.
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$chantier/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$chantier/sources.list.d/machine.list"
fi
apt_isole=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$chantier/sources.list.d"
           -o "Dir::State::Lists=$chantier/listes" -o "Dir::Cache::Archives=$chantier/archives"
           -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
apt-get "${apt_isole[@]}" update >&2
(cd "$chantier" && apt-get "${apt_isole[@]}" source "qt6-base=$version" >&2)
sources=$(find "$chantier" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

cmake -S "$sources" -B "$chantier/construction" -G Ninja "${options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$ici/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$prefixe" >&2
cmake --build "$chantier/construction" ${BYTELOUPE_TACHES:+-j "$BYTELOUPE_TACHES"} >&2
cmake --install "$chantier/construction" >&2
echo "$prefixe"
