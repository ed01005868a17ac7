#!/usr/bin/env bash
# Installs the Debian 12 packages that Byteloupe needs to build, run and test, when
# any is missing (apt-get, through sudo when not root). Extra package names may be
# given as arguments.
set -euo pipefail

paquets=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n fonts-dejavu-core libgcrypt20-dev zlib1g-dev "$@")

manquants=()
for paquet in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed'; then
        manquants+=("$paquet")
    fi
done
[ ${#manquants[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installation de : ${manquants[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${manquants[@]}"
