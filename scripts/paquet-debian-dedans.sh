#!/usr/bin/env bash
# Inside the fresh root of scripts/paquet-debian-essai.sh, as its root user: installs the
# package given, sees its window, validates what it installed, purges it and checks that
# nothing of it is left.
set -euo pipefail
paquet=$1
id=io.github.byteloupe.Byteloupe
export DEBIAN_FRONTEND=noninteractive

echoue() {
    echo "ÉCHEC de l'essai du paquet : $*" >&2
    exit 1
}
# Runs a command quietly; shows what it said when it fails.
tais() {
    local sortie
    sortie=$("$@" 2>&1) || { echo "$sortie" >&2; echoue "$*"; }
}
paquets_installes() {
    dpkg-query -W -f '${db:Status-Abbrev} ${Package}:${Architecture}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort
}

tais apt-get update
# The test's own tools come first: what the package brings is then all that purging it
# must take away.
tais apt-get install -y -q --no-install-recommends xvfb xauth x11-utils desktop-file-utils appstream
avant=$(paquets_installes)

echo "apt-get install $paquet"
installation=$(apt-get install -y "$paquet" 2>&1) || { echo "$installation" >&2; echoue "apt-get install"; }
grep -E '^[0-9]+ upgraded' <<< "$installation" || true
fichiers=$(dpkg-query -L byteloupe)
[ -f /usr/share/qt6/translations/qtbase_fr.qm ] || echoue "le catalogue français de Qt manque"

# A user of the machine starts the program; its window must show on a virtual display.
# The display has a network of its own, where no other X server can be met.
useradd --create-home essai
unshare --net -- runuser -u essai -- env -i PATH=/usr/bin:/bin HOME=/home/essai \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        byteloupe 2> "$HOME/byteloupe.log" &
        programme=$!
        for _ in $(seq 100); do
            fenetre=$(xwininfo -root -tree | awk "/\"Byteloupe\": \\(\"byteloupe\" \"Byteloupe\"\\)/ { print \$1; exit }")
            if [ -n "$fenetre" ] && xwininfo -id "$fenetre" | grep -q "Map State: IsViewable"; then
                echo "Fenêtre de byteloupe : $(xwininfo -id "$fenetre" | sed -n "s/^ *-geometry //p")"
                kill "$programme"
                exit 0
            fi
            kill -0 "$programme" 2> /dev/null || break
            sleep 0.1
        done
        echo "byteloupe ne montre pas sa fenêtre :" >&2
        cat "$HOME/byteloupe.log" >&2
        exit 1
    ' || echoue "la fenêtre ne s'est pas montrée"

remarques=$(desktop-file-validate "/usr/share/applications/$id.desktop" 2>&1) \
    && [ -z "$remarques" ] || echoue "desktop-file-validate :"$'\n'"$remarques"
appstreamcli validate --no-net --strict "/usr/share/metainfo/$id.metainfo.xml" \
    || echoue "appstreamcli validate"

tais apt-get purge -y byteloupe
tais apt-get autoremove -y --purge
# A directory that another package still holds may stay; nothing else may.
restes=
while IFS= read -r chemin; do
    [ "$chemin" != /. ] || continue
    [ -e "$chemin" ] || [ -L "$chemin" ] || continue
    [ -d "$chemin" ] && dpkg-query -S "$chemin" > /dev/null 2>&1 && continue
    restes+="$chemin"$'\n'
done <<< "$fichiers"
[ -z "$restes" ] || echoue "des fichiers du paquet restent après sa purge :"$'\n'"$restes"
apres=$(paquets_installes)
[ "$avant" = "$apres" ] \
    || echoue "les paquets installés ne sont plus ceux d'avant :"$'\n'"$(diff <(echo "$avant") <(echo "$apres") || true)"
echo "Paquet installé, fenêtre vue, lanceur et métadonnées valides ; purgé, il ne laisse rien."
