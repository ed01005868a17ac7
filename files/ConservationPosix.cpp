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

constexpr char sAcl[] = "system.posix_acl_access";

// The names of the file's extended attributes; nothing when they cannot be listed (a
// file system without them has none: an empty list).
std::optional<QByteArrayList> NomsAttributs(int fd)
{
    const std::optional<QByteArray> liste = LitValeur([fd](char* p, size_t n) { return ::flistxattr(fd, p, n); });
    if (!liste)
        return errno == ENOTSUP ? std::optional<QByteArrayList>(QByteArrayList()) : std::nullopt;
    QByteArrayList tNoms = liste->split('\0');
    tNoms.removeAll(QByteArray());
    return tNoms;
}

// The file's access list as the system holds it; empty when it has none beyond its bits.
QByteArray AclDe(int fd)
{
    return LitValeur([fd](char* p, size_t n) { return ::fgetxattr(fd, sAcl, p, n); }).value_or(QByteArray());
}

void NoteAttributNonDonne(const QByteArray& sNom, FaitsEcriture& faits)
{
    if (sNom.startsWith("system.posix_acl_"))
        faits.bAclDonnee = false;
    else
        faits.bAttributsDonnes = false;
}

// Every extended attribute of the old file set on the new one, and none other: the new
// file may have been given some at its creation (the folder's default access list).
void DonneAttributs(int fdNouveau, int fdAncien, FaitsEcriture& faits)
{
    const std::optional<QByteArrayList> tAnciens = NomsAttributs(fdAncien);
    const std::optional<QByteArrayList> tNouveaux = NomsAttributs(fdNouveau);
    if (!tAnciens || !tNouveaux) {
        faits.bAttributsDonnes = false;
        return;
    }
    for (const QByteArray& sNom : *tNouveaux) {
        if (!tAnciens->contains(sNom) && ::fremovexattr(fdNouveau, sNom.constData()) != 0)
            NoteAttributNonDonne(sNom, faits);
    }
    for (const QByteArray& sNom : *tAnciens) {
        const std::optional<QByteArray> valeur = LitValeur(
            [fdAncien, &sNom](char* p, size_t n) { return ::fgetxattr(fdAncien, sNom.constData(), p, n); });
        const bool bDonne = valeur && ::fsetxattr(fdNouveau, sNom.constData(), valeur->constData(),
                                                  static_cast<size_t>(valeur->size()), 0) == 0;
        if (!bDonne)
            NoteAttributNonDonne(sNom, faits);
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
    // The bits say nothing of the named users and groups of a list: the lists themselves
    // must be the same, once the bits are set (which rewrite a list's mask).
    faits.bAclDonnee = faits.bAclDonnee && AclDe(fdNouveau) == AclDe(fdAncien);
}
