#!/usr/bin/env bash
# Builds once, and prints the path of, a fresh Debian 12 as a tar: debootstrap's minbase
# with git, from the machine's own Debian sources, in /var/cache/byteloupe. The tar is
# reused until those sources change. Needs root.
set -euo pipefail

# The machine's Debian sources for bookworm, as apt reads them (sources.list and .sources
# files alike), one line of sources.list for each suite.
sources=$(apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT) $(ORIGIN)' 'Created-By: Packages' \
    | awk '$4 == "Debian" && $2 ~ /^bookworm(-updates|-security)?$/ { print $1, $2, $3 }' | LC_ALL=C sort -u \
    | awk '{ cle = $1 " " $2; if (!(cle in composants)) ordre[n++] = cle; composants[cle] = composants[cle] " " $3 }
           END { for (i = 0; i < n; i++) print "deb " ordre[i] composants[ordre[i]] }')
miroir=$(awk '$3 == "bookworm" { print $2; exit }' <<< "$sources")
if [ -z "$miroir" ]; then
    echo "racine : aucune source Debian bookworm dans la configuration d'apt de cette machine" >&2
    exit 1
fi

paquets=git
# A change to the sources, the packages or this script makes a new root.
empreinte=$( (echo "$sources"; echo "$paquets"; cat "$0") | sha256sum | cut -c1-12)
cache=/var/cache/byteloupe
archive=$cache/racine-bookworm-minbase-$empreinte.tar
if [ -f "$archive" ]; then
    echo "$archive"
    exit 0
fi

mkdir -p "$cache"
chantier=$(mktemp -d /var/tmp/byteloupe-racine.XXXXXX)
# debootstrap mounts /proc and /sys in the root while it works: never remove through them.
nettoie() {
    awk -v d="$chantier/" 'index($5, d) == 1 { print $5 }' /proc/self/mountinfo | sort -r | xargs -r -n 1 umount -l
    rm -rf --one-file-system "$chantier"
}
trap nettoie EXIT
racine=$chantier/racine
debootstrap --variant=minbase --include="$paquets" bookworm "$racine" "$miroir" >&2
echo "$sources" > "$racine/etc/apt/sources.list"
# No init runs in this root: a service that a package would start would outlive the run.
printf '#!/bin/sh\nexit 101\n' > "$racine/usr/sbin/policy-rc.d"
chmod 755 "$racine/usr/sbin/policy-rc.d"
rm -f "$racine"/var/cache/apt/archives/*.deb
tar --numeric-owner --xattrs -C "$racine" -cf "$chantier/racine.tar" .
mv "$chantier/racine.tar" "$archive"
# A root made from other sources, or by another version of this script, is not used again.
find "$cache" -maxdepth 1 -name 'racine-bookworm-minbase-*.tar' ! -path "$archive" -delete
echo "$archive"
