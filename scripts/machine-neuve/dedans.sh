#!/usr/bin/env bash
# The first process of a fresh-machine run, inside its own mount, PID, network and IPC
# namespaces (scripts/teste-machine-neuve.sh): mounts into the fresh root what a booted
# machine has, clones the commit there and runs its .ci/run with a bare environment;
# exits with .ci/run's status. When this process ends, the kernel ends every process
# left in its PID namespace and, with the last of them, unmounts all that was mounted
# here: no exit path, not even a kill, leaves a mount or a process behind.
#   dedans.sh ROOT ROOT_TAR [QT_PREFIX]
set -euo pipefail
racine=$1
archive=$2
qt=${3:-}

# The network that slirp4netns lends the namespace, once it has its default route.
for _ in $(seq 100); do
    awk '$2 == "00000000" { route = 1 } END { exit !route }' /proc/net/route && break
    sleep 0.1
done
awk '$2 == "00000000" { route = 1 } END { exit !route }' /proc/net/route \
    || { echo "machine neuve : pas de réseau" >&2; exit 1; }
ip link set lo up

# The root is a mount point, as a machine's is: unshare -m, and the tests' private
# mounts, change the propagation of "/", which only a mount point has.
mount --bind "$racine" "$racine"
mount -t proc proc "$racine/proc"
mount -t sysfs sysfs "$racine/sys"
mount --rbind /dev "$racine/dev"
mount -t tmpfs -o nosuid,nodev,mode=1777 tmpfs "$racine/dev/shm"
mount -t tmpfs -o nosuid,nodev,mode=755 tmpfs "$racine/run"
if [ -n "$qt" ]; then
    mkdir -p "$racine$qt"
    mount --bind -o ro "$qt" "$racine$qt"
fi
# The fresh root itself, from which the package's test makes one of its own.
mkdir -p "$(dirname "$racine$archive")"
touch "$racine$archive"
mount --bind -o ro "$archive" "$racine$archive"

nu=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root)
chroot "$racine" "${nu[@]}" git -c advice.detachedHead=false clone -q /root/byteloupe.bundle /root/byteloupe
rm "$racine/root/byteloupe.bundle"
extra=(BYTELOUPE_RACINE="$archive")
[ -z "$qt" ] || extra+=(BYTELOUPE_QT_WINDOWS="$qt")
[ -z "${BYTELOUPE_TACHES:-}" ] || extra+=(BYTELOUPE_TACHES="$BYTELOUPE_TACHES" CMAKE_BUILD_PARALLEL_LEVEL="$BYTELOUPE_TACHES")
chroot "$racine" "${nu[@]}" CI=true "${extra[@]}" bash /root/byteloupe/.ci/run
