#!/usr/bin/env bash
# Tries the Windows installer under Wine, in a prefix made for the run, on a virtual X
# display: for the current user, then for all users, a silent install (/S) must put
# the program in its usual folder, a Start-menu entry and a complete uninstall entry;
# the installed program must show its window; the silent uninstall that Windows would
# run (QuietUninstallString) must leave the prefix's files and that entry as they were.
# The portable zip must hold the program, LISEZMOI.txt and LICENCE.txt.
#   paquet-windows-essai.sh [INSTALLER]   paquets/byteloupe-<version>-installation.exe by default
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installe-dependances.sh wine wine64 fonts-wine xvfb xauth x11-utils unzip

version=$(sed -n 's/^project(byteloupe VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
installateur=$(realpath "${1:-paquets/byteloupe-$version-installation.exe}")
zip=paquets/byteloupe-$version-windows.zip
for f in "$installateur" "$zip"; do
    [ -f "$f" ] || { echo "paquet-windows-essai : pas de $f (scripts/paquet-windows.sh le construit)" >&2; exit 1; }
done
contenu=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
attendu="byteloupe-$version/ byteloupe-$version/LICENCE.txt byteloupe-$version/LISEZMOI.txt byteloupe-$version/byteloupe.exe "
[ "$contenu" = "$attendu" ] || { echo "paquet-windows-essai : $zip contient $contenu" >&2; exit 1; }

debut=$SECONDS
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
travail=$(mktemp -d)
export WINEPREFIX=$travail/prefixe WINEARCH=win64 WINEDEBUG=-all
termine() {
    local statut=$?
    wineserver -k 2>/dev/null || true
    rm -rf "$travail"
    echo "Essai de l'installation Windows : statut $statut, $((SECONDS - debut)) s" >&2
}
trap termine EXIT
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init > "$travail/wineboot.log" 2>&1
wineserver -w

cp scripts/paquet-windows-dedans.sh "$travail/"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$travail/paquet-windows-dedans.sh" "$installateur" "$version"
