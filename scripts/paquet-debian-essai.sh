#!/usr/bin/env bash
# Tries the Debian package where nothing else is installed, as a user would: in a copy
# of the fresh Debian 12 root of scripts/machine-neuve/racine.sh (debootstrap's minbase,
# none of this machine's packages), `apt-get install ./byteloupe_<version>_amd64.deb`
# brings its dependencies; the program shows its window on a virtual display; the
# installed launcher and metainfo pass their validators; then `apt-get purge` and
# `apt-get autoremove --purge` must leave none of its files and exactly the packages
# there were before. The root has its own mounts, processes and IPC, and is removed
# afterwards. Needs root.
#   paquet-debian-essai.sh [PACKAGE]   paquets/byteloupe_<version>_amd64.deb by default
#   BYTELOUPE_RACINE=<tar>             a fresh root already made (the fresh-machine run
#                                      lends its own)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    echo "paquet-debian-essai : à lancer en root (chroot, montages, espaces de noms)" >&2
    exit 1
fi
version=$(sed -n 's/^project(byteloupe VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
paquet=${1:-paquets/byteloupe_${version}_amd64.deb}
[ -f "$paquet" ] || { echo "paquet-debian-essai : pas de paquet $paquet (scripts/paquet-debian.sh le construit)" >&2; exit 1; }
archive=${BYTELOUPE_RACINE:-}
if [ -z "$archive" ]; then
    scripts/installe-dependances.sh debootstrap
    archive=$(scripts/machine-neuve/racine.sh)
fi

debut=$SECONDS
travail=$(mktemp -d /var/tmp/byteloupe-paquet.XXXXXX)
termine() {
    local statut=$?
    awk -v d="$travail/" 'index($5, d) == 1 { print $5 }' /proc/self/mountinfo | sort -r | xargs -r -n 1 umount -l
    rm -rf --one-file-system "$travail"
    echo "Essai du paquet Debian : statut $statut, $((SECONDS - debut)) s" >&2
}
trap termine EXIT

racine=$travail/racine
mkdir "$racine"
tar --numeric-owner --xattrs -xpf "$archive" -C "$racine"
# apt fetches the dependencies through this machine's network and name server.
cp -L /etc/resolv.conf "$racine/etc/resolv.conf"
cp "$paquet" "$racine/tmp/"
cp scripts/paquet-debian-dedans.sh "$racine/tmp/"

# The mounts live in a namespace of their own, and every process of the run in one of
# its own: the kernel removes both when the run ends, however it ends.
unshare --mount --pid --fork --kill-child --ipc -- bash -euo pipefail -c '
    racine=$1
    mount --make-rprivate /
    mount --bind "$racine" "$racine"
    mount -t proc proc "$racine/proc"
    mount --rbind /dev "$racine/dev"
    mount -t tmpfs -o nosuid,nodev,mode=1777 tmpfs "$racine/dev/shm"
    mount -t tmpfs -o nosuid,nodev,mode=755 tmpfs "$racine/run"
    chroot "$racine" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        bash /tmp/paquet-debian-dedans.sh "/tmp/$2"
' essai "$racine" "$(basename "$paquet")"
