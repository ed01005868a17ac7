#include "files/TemporairePosix.h"

#include <QRandomGenerator>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int nEssaisDeNom = 100;
constexpr char sDebutCache[] = ".byteloupe-";
constexpr char sFinCache[] = ".tmp";

QByteArray NomCache()
{
    return sDebutCache + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + sFinCache;
}

bool EstNomCache(const QByteArray& sNom)
{
    return sNom.startsWith(sDebutCache) && sNom.endsWith(sFinCache);
}

// The file that the name leads to is still the one locked.
bool NommeEncore(int dossier, const char* sNom, int fd)
{
    struct stat parNom, parDescripteur;
    return ::fstatat(dossier, sNom, &parNom, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &parDescripteur) == 0
        && MemeFichier(parNom, parDescripteur);
}

void RetireSiAbandonne(int dossier, const char* sNom)
{
    Descripteur fichier(::openat(dossier, sNom, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat etat;
    if (fichier.fd < 0 || ::fstat(fichier.fd, &etat) != 0 || !S_ISREG(etat.st_mode) || etat.st_uid != ::geteuid())
        return;
    if (::flock(fichier.fd, LOCK_EX | LOCK_NB) == 0 && NommeEncore(dossier, sNom, fichier.fd))
        ::unlinkat(dossier, sNom, 0);
}

} // namespace

FichierTemporaire::~FichierTemporaire()
{
    if (!sNomCache.isEmpty())
        ::unlinkat(dossier, sNomCache.constData(), 0);
}

int FichierTemporaire::Cree(mode_t mode)
{
#ifdef O_TMPFILE
    fichier.fd = ::openat(dossier, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fichier.fd >= 0)
        return ::flock(fichier.fd, LOCK_EX) == 0 ? 0 : errno;
    // These say that the file system has no unnamed files; anything else is the folder's
    // own answer.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return errno;
#endif
    return CreeNomme(mode);
}

int FichierTemporaire::CreeNomme(mode_t mode)
{
    for (int i = 0; i < nEssaisDeNom; ++i) {
        const QByteArray sNom = NomCache();
        fichier.fd = ::openat(dossier, sNom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fichier.fd >= 0) {
            sNomCache = sNom;
            return ::flock(fichier.fd, LOCK_EX) == 0 ? 0 : errno;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// An unnamed file takes a name through the link to it that the system keeps under
// /proc, or through the descriptor itself where the process may do so. 0 or the error.
int FichierTemporaire::Relie(const QByteArray& sNom)
{
    const QByteArray sLien = "/proc/self/fd/" + QByteArray::number(fichier.fd);
    if (::linkat(AT_FDCWD, sLien.constData(), dossier, sNom.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno == ENOENT && ::linkat(fichier.fd, "", dossier, sNom.constData(), AT_EMPTY_PATH) == 0)
        return 0;
    return errno;
}

int FichierTemporaire::DonneNomCache()
{
    for (int i = 0; i < nEssaisDeNom; ++i) {
        const QByteArray sNom = NomCache();
        const int nErreur = Relie(sNom);
        if (nErreur == 0)
            sNomCache = sNom;
        if (nErreur != EEXIST)
            return nErreur;
    }
    return EEXIST;
}

// An unnamed file that takes no one's place is linked straight under its name, which
// fails should another file have taken it meanwhile. A file replacing another is
// renamed over it, which needs a name of its own first.
int FichierTemporaire::Nomme(const QByteArray& sNom, bool bRemplace)
{
    if (sNomCache.isEmpty() && !bRemplace)
        return Relie(sNom);
    if (sNomCache.isEmpty()) {
        if (const int nErreur = DonneNomCache())
            return nErreur;
    }
    if (::renameat(dossier, sNomCache.constData(), dossier, sNom.constData()) != 0)
        return errno;
    sNomCache.clear();
    return 0;
}

void NettoieTemporaires(int dossier)
{
    const int fdListe = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* liste = fdListe >= 0 ? ::fdopendir(fdListe) : nullptr;
    if (!liste) {
        if (fdListe >= 0)
            ::close(fdListe);
        return;
    }
    while (const dirent* entree = ::readdir(liste)) {
        if (EstNomCache(QByteArray(entree->d_name)))
            RetireSiAbandonne(dossier, entree->d_name);
    }
    ::closedir(liste);
}
