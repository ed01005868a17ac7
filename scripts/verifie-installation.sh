#!/usr/bin/env bash
# Installs a build into a staging folder as a package would (prefix /usr, DESTDIR) and
# checks it: exactly the expected files, icons of the right sizes, and a desktop entry
# and a metainfo file that their validators pass without a single remark.
# Argument: the build folder, build by default.
set -euo pipefail
cd "$(dirname "$0")/.."
construction=${1:-build}
id=io.github.byteloupe.Byteloupe

echoue() {
    echo "verifie-installation : $*" >&2
    exit 1
}

depot=$(mktemp -d)
trap 'rm -rf "$depot"' EXIT
DESTDIR="$depot" cmake --install "$construction" --prefix /usr >/dev/null

attendus="usr/bin/byteloupe
usr/share/applications/$id.desktop
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/byteloupe.1
usr/share/metainfo/$id.metainfo.xml"
installes=$(cd "$depot" && find . ! -type d | sed 's#^\./##' | LC_ALL=C sort)
[ "$installes" = "$attendus" ] || echoue "fichiers installés inattendus :"$'\n'"$installes"
[ -x "$depot/usr/bin/byteloupe" ] || echoue "usr/bin/byteloupe n'est pas exécutable"

# A PNG's width and height stand in its IHDR chunk, from byte 16 on.
taille_png() {
    local entete
    entete=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    echo "$((16#${entete:0:8}))x$((16#${entete:8:8}))"
}
for taille in 16x16 32x32; do
    icone="$depot/usr/share/icons/hicolor/$taille/apps/$id.png"
    [ "$(taille_png "$icone")" = "$taille" ] || echoue "icône $taille de taille $(taille_png "$icone")"
done
grep -q '<release version="1.00" date="[0-9-]*"/>' "$depot/usr/share/metainfo/$id.metainfo.xml" \
    || echoue "la version 1.00 manque aux métadonnées"

# desktop-file-validate exits 0 on warnings and hints: any line it prints fails.
remarques=$(desktop-file-validate "$depot/usr/share/applications/$id.desktop" 2>&1) \
    && [ -z "$remarques" ] || echoue "desktop-file-validate :"$'\n'"$remarques"
# --strict fails on anything above a pedantic hint: errors, warnings and infos.
appstreamcli validate --no-net --strict "$depot/usr/share/metainfo/$id.metainfo.xml"
# The tree check also finds the desktop entry that the metainfo launches.
appstreamcli validate-tree --no-net --strict "$depot/usr"
echo "Installation vérifiée : ${installes//$'\n'/, }"
