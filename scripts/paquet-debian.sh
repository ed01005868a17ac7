#!/usr/bin/env bash
# Builds the Debian package byteloupe_<version>_amd64.deb from the current commit (a
# clean copy of it: changes not committed are not packaged) with dpkg-buildpackage and
# debian/, checks it with lintian (an error fails the run) and leaves it, with its debug
# symbols' package, in paquets/. Prints the package's path last.
#   BYTELOUPE_TACHES=<n>  caps the build's parallel jobs
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installe-dependances.sh git build-essential dpkg-dev debhelper lintian

echoue() {
    echo "paquet-debian : $*" >&2
    exit 1
}

# The version and its date are set in CMake; the package's changelog must say the same.
version=$(sed -n 's/^project(byteloupe VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
date=$(sed -n 's/^set(BYTELOUPE_DATE_VERSION \([0-9-]*\))$/\1/p' desktop/CMakeLists.txt)
[ "$(dpkg-parsechangelog -S Version)" = "$version" ] \
    || echoue "debian/changelog est à la version $(dpkg-parsechangelog -S Version), CMakeLists.txt à $version"
[ "$(date -u -d "@$(dpkg-parsechangelog -S Timestamp)" +%F)" = "$date" ] \
    || echoue "debian/changelog n'est pas daté du $date, la date de la version"
[ -z "$(git status --porcelain)" ] \
    || echo "paquet-debian : les changements non validés ne sont pas empaquetés" >&2

chantier=$(mktemp -d)
trap 'rm -rf "$chantier"' EXIT
git archive --format=tar --prefix="byteloupe-$version/" HEAD | tar -x -C "$chantier"
(cd "$chantier/byteloupe-$version" \
    && DEB_BUILD_OPTIONS="parallel=${BYTELOUPE_TACHES:-$(nproc)}" dpkg-buildpackage -b --no-sign) \
    > "$chantier/construction.log" 2>&1 \
    || { tail -n 15 "$chantier/construction.log" >&2; echoue "dpkg-buildpackage a échoué"; }

mkdir -p paquets
paquet=paquets/byteloupe_${version}_amd64.deb
rm -f paquets/byteloupe_* paquets/byteloupe-dbgsym_*
cp "$chantier"/byteloupe_"$version"_amd64.deb "$chantier"/byteloupe-dbgsym_"$version"_amd64.deb paquets/
echo "Contenu de $paquet :"
dpkg-deb --contents "$paquet" | awk '{ print "    " $1, $6 }'
dpkg-deb --field "$paquet" Depends | sed 's/^/Dépendances : /'
echo "lintian :"
lintian --fail-on error --display-info "$paquet" 2>&1 | sed 's/^/    /' \
    || echoue "lintian trouve des erreurs"
echo "$paquet"
