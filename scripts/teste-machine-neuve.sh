#!/usr/bin/env bash
# Runs .ci/run as on a fresh Debian 12, as a new user would: in a copy of a minimal root
# (debootstrap's minbase and git, built once by scripts/machine-neuve/racine.sh), on a
# clean clone of the current commit, as root with a bare environment. The run has its
# own mounts, processes, IPC and network (lent by slirp4netns), so that nothing of this
# machine shows through (its X displays would meet the root's on their abstract sockets)
# and nothing of the run stays behind; its root is removed afterwards. The run's test of
# the Debian package makes its own fresh root from this same one, lent read-only.
# Exits with the status of .ci/run. Needs root.
#   BYTELOUPE_MACHINE_NEUVE_QT_WINDOWS=<prefix>  lends the run this machine's static Qt
#       for Windows, read-only, instead of building one in the root (about 7 minutes)
#   BYTELOUPE_TACHES=<n>                         caps the builds' parallel jobs
set -euo pipefail
cd "$(dirname "$0")/.."
ici=$PWD/scripts/machine-neuve

if [ "$(id -u)" -ne 0 ]; then
    echo "teste-machine-neuve : à lancer en root (debootstrap, chroot, montages, espaces de noms)" >&2
    exit 1
fi
scripts/installe-dependances.sh git debootstrap slirp4netns iproute2

qt=${BYTELOUPE_MACHINE_NEUVE_QT_WINDOWS:-}
if [ -n "$qt" ] && [ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "teste-machine-neuve : pas de Qt pour Windows dans $qt" >&2
    exit 1
fi
[ -z "$(git status --porcelain)" ] \
    || echo "teste-machine-neuve : les changements non validés ne sont pas essayés" >&2
archive=$("$ici/racine.sh")

debut=$SECONDS
travail=$(mktemp -d /var/tmp/byteloupe-machine-neuve.XXXXXX)
enfant=
reseau=
termine() {
    local statut=$?
    if [ -n "$enfant" ]; then kill "$enfant" 2>/dev/null || true; wait "$enfant" 2>/dev/null || true; fi
    if [ -n "$reseau" ]; then kill "$reseau" 2>/dev/null || true; wait "$reseau" 2>/dev/null || true; fi
    # The run's mounts lived in its own namespace; never remove through one all the same.
    awk -v d="$travail/" 'index($5, d) == 1 { print $5 }' /proc/self/mountinfo | sort -r | xargs -r -n 1 umount -l
    rm -rf --one-file-system "$travail"
    local duree=$((SECONDS - debut))
    echo "Machine neuve : statut $statut, $((duree / 60)) min $((duree % 60)) s" >&2
}
trap termine EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

racine=$travail/racine
mkdir "$racine"
tar --numeric-owner --xattrs -xpf "$archive" -C "$racine"
# The name server that slirp4netns answers on.
echo 'nameserver 10.0.2.3' > "$racine/etc/resolv.conf"
git bundle create -q "$racine/root/byteloupe.bundle" HEAD
echo "Machine neuve : $(git log -1 --format='%h %s')"

unshare --mount --pid --fork --kill-child --net --ipc -- "$ici/dedans.sh" "$racine" "$archive" "$qt" &
enfant=$!
# slirp4netns joins the network namespace of unshare once unshare has made it, never
# this machine's own.
hote=$(readlink /proc/self/ns/net)
espace=
for _ in $(seq 100); do
    espace=$(readlink "/proc/$enfant/ns/net" 2>/dev/null || true)
    [ -n "$espace" ] && [ "$espace" != "$hote" ] && break
    sleep 0.05
done
if [ -z "$espace" ] || [ "$espace" = "$hote" ]; then
    echo "teste-machine-neuve : l'espace de noms de la machine neuve ne se crée pas" >&2
    exit 1
fi
slirp4netns --configure --mtu=65520 --disable-host-loopback "$enfant" tap0 > "$travail/slirp4netns.log" 2>&1 &
reseau=$!
statut=0
wait "$enfant" || statut=$?
enfant=
exit "$statut"
