#include "files/ConservationPosix.h"

#include "files/DescripteurPosix.h"

#include <QByteArrayList>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A value the system hands out by size: asked for its size, then read; asked again
// should it have grown in between. Empty when there is none.
template <typename Lecture>
std::optional<QByteArray> LitValeur(Lecture lit)
{
    for (int i = 0; i < 4; ++i) {
        const ssize_t n = lit(nullptr, 0);
        if (n < 0)
            return std::nullopt;
        QByteArray valeur(n, Qt::Uninitialized);
        const ssize_t k = lit(valeur.data(), static_cast<size_t>(n));
        if (k >= 0) {
            valeur.truncate(k);
            return valeur;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

// Every extended attribute of the old file set on the new one. A file system without
// them has none to give.
void DonneAttributs(int fdNouveau, int fdAncien, FaitsEcriture& faits)
{
    const std::optional<QByteArray> liste = LitValeur([fdAncien](char* p, size_t n) { return ::flistxattr(fdAncien, p, n); });
    if (!liste) {
        faits.bAttributsDonnes = errno == ENOTSUP;
        return;
    }
    for (const QByteArray& sNom : liste->split('\0')) {
        if (sNom.isEmpty())
            continue;
        const std::optional<QByteArray> valeur = LitValeur(
            [fdAncien, &sNom](char* p, size_t n) { return ::fgetxattr(fdAncien, sNom.constData(), p, n); });
        const bool bDonne = valeur && ::fsetxattr(fdNouveau, sNom.constData(), valeur->constData(),
                                                  static_cast<size_t>(valeur->size()), 0) == 0;
        if (bDonne)
            continue;
        if (sNom.startsWith("system.posix_acl_"))
            faits.bAclDonnee = false;
        else
            faits.bAttributsDonnes = false;
    }
}

} // namespace

void DonneCeQuiEstGarde(int fdNouveau, int fdAncien, const struct stat& ancien, FaitsEcriture& faits)
{
    faits.bProprietaireDonne = ::fchown(fdNouveau, ancien.st_uid, ancien.st_gid) == 0;
    if (!faits.bProprietaireDonne)
        return;
    const mode_t droits = ancien.st_mode & 07777;
    DonneAttributs(fdNouveau, fdAncien, faits);
    struct stat nouveau;
    faits.bDroitsDonnes = ::fchmod(fdNouveau, droits) == 0 && ::fstat(fdNouveau, &nouveau) == 0
        && (nouveau.st_mode & 07777) == droits && nouveau.st_uid == ancien.st_uid && nouveau.st_gid == ancien.st_gid;
}
