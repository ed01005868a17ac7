#!/usr/bin/env bash
# Runs every test program of the Windows build (build-windows/, made by
# scripts/construit-windows.sh) under Wine, each on a virtual X display of its own:
# first on the offscreen platform, then on the windows platform inside a Wine virtual
# desktop. Any failure, crash or hang fails the run. Names of test programs given as
# arguments (test_fenetre…) run those alone.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installe-dependances.sh wine wine64 fonts-wine xvfb xauth

construction=$PWD/build-windows
# The test programs that the build declares (a program left by an older build is not one).
noms=("$@")
if [ ${#noms[@]} -eq 0 ] && [ -f "$construction/CTestTestfile.cmake" ]; then
    mapfile -t noms < <(ctest --test-dir "$construction" -N | sed -n 's/^ *Test *#[0-9]*: //p')
fi
[ ${#noms[@]} -gt 0 ] || { echo "Aucun programme de test dans $construction : lancer scripts/construit-windows.sh" >&2; exit 1; }
programmes=()
for nom in "${noms[@]}"; do programmes+=("$construction/${nom%.exe}.exe"); done
delai=${BYTELOUPE_DELAI_TEST:-600}

# Wine gives files their Unix names in the locale's character set: only in UTF-8 does
# every Windows name have one (a bare environment is in ASCII).
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

travail=$(mktemp -d)
export WINEPREFIX=$travail/prefixe WINEARCH=win64 WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$travail"' EXIT
# Each run's Qt Test report and Wine's messages stay there for reading.
rapports=$construction/rapports-wine
rm -rf "$rapports"
mkdir -p "$rapports"

# A new prefix, without the prompts to install Mono and Gecko, which the tests do not
# use. Debian's Wine leaves its own fonts (Fixedsys, Tahoma…) out of it.
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init > "$travail/wineboot.log" 2>&1
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# Every window in one virtual desktop the size of the X screen, as on a real Windows
# screen, rather than each window managed by no one on the bare X display.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Byteloupe /f > /dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Byteloupe /d 1280x1024 /f > /dev/null 2>&1
wineserver -w

# Runs one program on one platform; prints its totals, and its failures when it fails.
# Wine hands no QT_* variable of Linux on to a Windows program; it hands WINEQT_* on as
# QT_*. The offscreen platform takes its fonts from one folder: the DejaVu fonts that
# the Linux tests use. Qt Test's report goes to a file: Wine loses a redirected
# standard output.
lance() {
    local plateforme=$1 programme=$2
    local nom
    nom=$(basename "$programme" .exe)
    local rapport=$rapports/$nom-$plateforme.txt statut=0
    (cd "$construction" && timeout -k 10 "$delai" xvfb-run -a -s "-screen 0 1280x1024x24" \
        env WINEQT_QPA_PLATFORM="$plateforme" WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\dejavu' \
        wine "$programme" -o "$rapport,txt") > "$rapports/$nom-$plateforme.log" 2>&1 || statut=$?
    # Whatever the program left running goes with its X display.
    wineserver -k 2>/dev/null || true
    wineserver -w
    local totaux
    totaux=$(grep -a '^Totals:' "$rapport" 2>/dev/null || true)
    if [ "$statut" -eq 0 ] && grep -aq '^Totals: [0-9]* passed, 0 failed' <<< "$totaux"; then
        echo "réussi  $nom ($plateforme) : ${totaux#Totals: }"
        return 0
    fi
    case $statut in
        124|137) echo "ÉCHEC   $nom ($plateforme) : arrêté au bout de $delai s" ;;
        *) echo "ÉCHEC   $nom ($plateforme) : statut $statut ${totaux#Totals: }" ;;
    esac
    if [ -f "$rapport" ]; then
        iconv -c -f WINDOWS-1252 -t UTF-8 "$rapport" | grep -a -A4 '^FAIL!\|^QFATAL' | sed 's/^/        /'
    else
        sed 's/^/        /' "$rapports/$nom-$plateforme.log" | tail -n 20
    fi
    return 1
}

echecs=0
for plateforme in offscreen windows; do
    for programme in "${programmes[@]}"; do
        lance "$plateforme" "$programme" || echecs=$((echecs + 1))
    done
done
if [ "$echecs" -ne 0 ]; then
    echo "$echecs exécution(s) en échec sous Wine" >&2
    exit 1
fi
echo "Tous les tests passent sous Wine, sur offscreen et sur windows."
