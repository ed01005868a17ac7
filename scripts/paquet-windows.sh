#!/usr/bin/env bash
# Builds, from the Windows program of build-windows/ (scripts/construit-windows.sh), the
# portable zip byteloupe-<version>-windows.zip (the program, a French LISEZMOI.txt and
# the licence) and the installer byteloupe-<version>-installation.exe, made by NSIS from
# desktop/windows/byteloupe.nsi, in paquets/. Prints both paths.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installe-dependances.sh nsis binutils-mingw-w64-x86-64

exe=build-windows/byteloupe.exe
icone=build-windows/desktop/byteloupe.ico
[ -f "$exe" ] && [ -f "$icone" ] \
    || { echo "paquet-windows : pas de $exe (scripts/construit-windows.sh le construit)" >&2; exit 1; }
version=$(sed -n 's/^project(byteloupe VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
IFS=. read -r majeure mineure <<< "$version"

chantier=$(mktemp -d)
trap 'rm -rf "$chantier"' EXIT
# What users get is the program without its debugging symbols.
dossier=$chantier/byteloupe-$version
mkdir "$dossier"
x86_64-w64-mingw32-strip -o "$dossier/byteloupe.exe" "$exe"
# Windows' own text files: CRLF line ends.
sed 's/$/\r/' LICENSE > "$dossier/LICENCE.txt"
sed "s/@VERSION@/$version/g; s/\$/\r/" desktop/windows/LISEZMOI.txt > "$dossier/LISEZMOI.txt"

mkdir -p paquets
zip=paquets/byteloupe-$version-windows.zip
installateur=paquets/byteloupe-$version-installation.exe
rm -f "$zip" "$installateur"
(cd "$chantier" && cmake -E tar cf "byteloupe.zip" --format=zip -- "byteloupe-$version")
mv "$chantier/byteloupe.zip" "$zip"

makensis -V2 -WX -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DVERSION_WINDOWS=$((10#$majeure)).$((10#$mineure)).0.0" \
    "-DEXE=$dossier/byteloupe.exe" "-DICONE=$PWD/$icone" "-DLICENCE=$dossier/LICENCE.txt" \
    "-DSORTIE=$PWD/$installateur" desktop/windows/byteloupe.nsi
ls -l "$zip" "$installateur" | awk '{ print $5, $9 }'
echo "$zip"
echo "$installateur"
