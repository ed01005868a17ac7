#include "files/EcritureFichier.h"

#include <QtGlobal>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#include <QSaveFile>
#endif

namespace {

constexpr qint64 nTailleBloc = 4 * 1024 * 1024;

// Hands the bytes to ecrit one block at a time, reporting after each block; ecrit
// returns an empty text once its whole block is written.
template <typename Ecriture>
QString EcritParBlocs(qint64 nTaille, const SuiviEcriture& suivi, Ecriture ecrit)
{
    for (qint64 nEcrits = 0; nEcrits < nTaille;) {
        const qint64 nBloc = std::min(nTailleBloc, nTaille - nEcrits);
        if (QString sRaison = ecrit(nEcrits, nBloc); !sRaison.isEmpty())
            return sRaison;
        nEcrits += nBloc;
        if (suivi && !suivi(nEcrits, nTaille))
            return QStringLiteral("enregistrement annulé");
    }
    return {};
}

#ifdef Q_OS_UNIX

constexpr int nLiensAuPlus = 40;
constexpr int nEssaisDeNom = 100;

QString Raison(int nErreur)
{
    switch (nErreur) {
    case ENOSPC: return QStringLiteral("disque plein");
    case EDQUOT: return QStringLiteral("quota disque dépassé");
    case EACCES:
    case EPERM: return QStringLiteral("accès refusé");
    case EROFS: return QStringLiteral("support en lecture seule");
    case ENOENT: return QStringLiteral("dossier introuvable");
    case ENOTDIR: return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EFBIG: return QStringLiteral("fichier trop volumineux pour ce support");
    case EIO: return QStringLiteral("erreur d'entrée-sortie du disque");
    case ELOOP: return QStringLiteral("trop de liens symboliques");
    case ENAMETOOLONG: return QStringLiteral("nom trop long");
    default: return QString::fromLocal8Bit(std::strerror(nErreur));
    }
}

// An open file descriptor, closed with its owner.
class Descripteur
{
public:
    explicit Descripteur(int fd) : fd(fd) {}
    ~Descripteur() { Ferme(); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;

    // 0, or the error the system reports on closing (some file systems report late
    // write errors there).
    int Ferme()
    {
        const int nErreur = fd >= 0 && ::close(fd) != 0 ? errno : 0;
        fd = -1;
        return nErreur;
    }

    int fd;
};

QByteArray DossierDe(const QByteArray& sChemin)
{
    const qsizetype p = sChemin.lastIndexOf('/');
    return p < 0 ? QByteArrayLiteral(".") : p == 0 ? QByteArrayLiteral("/") : sChemin.left(p);
}

QByteArray NomDe(const QByteArray& sChemin)
{
    return sChemin.mid(sChemin.lastIndexOf('/') + 1);
}

// The file to write once every link is followed, and what it is now.
struct Cible
{
    QByteArray sChemin;
    bool bExiste = false;
    struct stat etat = {};
};

// Follows symbolic links to the end, to a file that may not exist yet, so that the
// links on the way stay links.
QString SuitLiens(QByteArray& sChemin)
{
    for (int i = 0; i <= nLiensAuPlus; ++i) {
        struct stat etat;
        if (::lstat(sChemin.constData(), &etat) != 0 || !S_ISLNK(etat.st_mode))
            return {};
        char tLien[PATH_MAX];
        const ssize_t n = ::readlink(sChemin.constData(), tLien, sizeof tLien);
        if (n < 0)
            return Raison(errno);
        if (n == sizeof tLien)
            return Raison(ENAMETOOLONG);
        const QByteArray sLien(tLien, n);
        sChemin = sLien.startsWith('/') ? sLien : DossierDe(sChemin) + '/' + sLien;
    }
    return Raison(ELOOP);
}

// Why an existing target may not be replaced, or an empty text. Root passes every
// access check, so a file without any write bit is refused on its bits alone. Only a
// regular file is written: the rename would put a file in the place of a device or a
// pipe.
QString RefusDe(const Cible& cible)
{
    if (S_ISDIR(cible.etat.st_mode))
        return QStringLiteral("c'est un dossier");
    if (!S_ISREG(cible.etat.st_mode))
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    if ((cible.etat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return QStringLiteral("fichier en lecture seule");
    if (::faccessat(AT_FDCWD, cible.sChemin.constData(), W_OK, AT_EACCESS) != 0)
        return Raison(errno);
    return {};
}

QString Examine(Cible& cible)
{
    cible.bExiste = ::stat(cible.sChemin.constData(), &cible.etat) == 0;
    if (!cible.bExiste)
        return errno == ENOENT ? QString() : Raison(errno);
    return RefusDe(cible);
}

// Writes the whole block; a short write goes on where it stopped, so that the error
// behind it (a full disk) is the one reported.
QString EcritBloc(int fd, const std::uint8_t* pOctets, qint64 nBloc)
{
    for (qint64 nFaits = 0; nFaits < nBloc;) {
        const ssize_t n = ::write(fd, pOctets + nFaits, static_cast<size_t>(nBloc - nFaits));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Raison(n < 0 ? errno : EIO);
        nFaits += n;
    }
    return {};
}

// Sends the block on to the disk and waits for the one before it, so that the bytes
// reach the disk as they are written: the progress reported is the disk's own, and the
// closing fsync finds little left to do. A failure here shows again in that fsync.
void PousseVersLeDisque(int fd, qint64 nDebut, qint64 nBloc)
{
#ifdef Q_OS_LINUX
    static_cast<void>(::sync_file_range(fd, nDebut, nBloc, SYNC_FILE_RANGE_WRITE));
    if (nDebut >= nTailleBloc)
        static_cast<void>(::sync_file_range(fd, nDebut - nTailleBloc, nTailleBloc,
                                            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE
                                                | SYNC_FILE_RANGE_WAIT_AFTER));
#else
    Q_UNUSED(fd);
    Q_UNUSED(nDebut);
    Q_UNUSED(nBloc);
#endif
}

QString EcritTout(int fd, const std::uint8_t* pOctets, qint64 nTaille, const SuiviEcriture& suivi)
{
    return EcritParBlocs(nTaille, suivi, [fd, pOctets](qint64 nDebut, qint64 nBloc) {
        QString sRaison = EcritBloc(fd, pOctets + nDebut, nBloc);
        if (sRaison.isEmpty())
            PousseVersLeDisque(fd, nDebut, nBloc);
        return sRaison;
    });
}

// The new content until it takes the target's name; removed on every other way out.
class FichierTemporaire
{
public:
    explicit FichierTemporaire(int dossier) : dossier(dossier) {}
    ~FichierTemporaire()
    {
        if (!sNom.isEmpty())
            ::unlinkat(dossier, sNom.constData(), 0);
    }
    FichierTemporaire(const FichierTemporaire&) = delete;
    FichierTemporaire& operator=(const FichierTemporaire&) = delete;

    // 0, or why no file could be created in the folder.
    int Cree(mode_t mode);
    // Closes the file and renames it over the target; 0, or the error.
    int Remplace(const QByteArray& sNomCible);

    Descripteur fichier{-1};

private:
    int dossier;
    QByteArray sNom;
};

int FichierTemporaire::Cree(mode_t mode)
{
    // A hidden name of the program's own, which no one takes for the target should a
    // killed process leave it behind.
    for (int i = 0; i < nEssaisDeNom; ++i) {
        const QByteArray s = ".byteloupe-" + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
        fichier.fd = ::openat(dossier, s.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fichier.fd >= 0) {
            sNom = s;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int FichierTemporaire::Remplace(const QByteArray& sNomCible)
{
    if (const int nErreur = fichier.Ferme())
        return nErreur;
    if (::renameat(dossier, sNom.constData(), dossier, sNomCible.constData()) != 0)
        return errno;
    sNom.clear();
    return 0;
}

// Only root may give a file to another user; a user may still give it one of their
// groups. Where neither is allowed the new file stays the process's own.
void DonneProprietaire(int fd, const struct stat& etat)
{
    static_cast<void>(::fchown(fd, etat.st_uid, etat.st_gid) == 0
                      || ::fchown(fd, static_cast<uid_t>(-1), etat.st_gid) == 0);
}

// Makes the rename itself survive a crash. A file system that cannot sync a folder
// answers EINVAL; there is nothing more to do on it.
QString SynchroniseDossier(int dossier)
{
    return ::fsync(dossier) == 0 || errno == EINVAL ? QString() : Raison(errno);
}

QString RemplaceParNouveau(const Cible& cible, int dossier, FichierTemporaire& nouveau,
                           const std::uint8_t* pOctets, qint64 nTaille, const SuiviEcriture& suivi)
{
    const int fd = nouveau.fichier.fd;
    if (QString sRaison = EcritTout(fd, pOctets, nTaille, suivi); !sRaison.isEmpty())
        return sRaison;
    if (cible.bExiste) {
        // The owner first: changing it clears the set-id bits.
        DonneProprietaire(fd, cible.etat);
        if (::fchmod(fd, cible.etat.st_mode & 07777) != 0)
            return Raison(errno);
    }
    if (::fsync(fd) != 0)
        return Raison(errno);
    if (const int nErreur = nouveau.Remplace(NomDe(cible.sChemin)))
        return Raison(nErreur);
    return SynchroniseDossier(dossier);
}

// Room for a longer content is taken before any byte is overwritten, so that a full
// disk or a size limit stops the save with the file whole. A failed reservation may
// have lengthened the file: its old length is put back.
QString ReserveEspace(int fd, off_t nAncienneTaille, qint64 nTaille)
{
#if _POSIX_ADVISORY_INFO > 0
    if (nTaille <= nAncienneTaille)
        return {};
    const int nErreur = ::posix_fallocate(fd, 0, nTaille);
    if (nErreur == 0)
        return {};
    return ::ftruncate(fd, nAncienneTaille) == 0 ? Raison(nErreur) : Raison(errno);
#else
    Q_UNUSED(fd);
    Q_UNUSED(nAncienneTaille);
    Q_UNUSED(nTaille);
    return {};
#endif
}

// The folder takes no new file but the target may be written: it is written over, and
// cut to the new length only once every byte is written and synced.
QString EcritSurPlace(const Cible& cible, const std::uint8_t* pOctets, qint64 nTaille, const SuiviEcriture& suivi)
{
    Descripteur fichier(::open(cible.sChemin.constData(), O_WRONLY | O_CLOEXEC));
    if (fichier.fd < 0)
        return Raison(errno);
    if (QString sRaison = ReserveEspace(fichier.fd, cible.etat.st_size, nTaille); !sRaison.isEmpty())
        return sRaison;
    const SuiviEcriture progression = [&suivi](qint64 nEcrits, qint64 nTotal) {
        if (suivi)
            suivi(nEcrits, nTotal);
        return true;
    };
    if (QString sRaison = EcritTout(fichier.fd, pOctets, nTaille, progression); !sRaison.isEmpty())
        return sRaison;
    if (::fsync(fichier.fd) != 0)
        return Raison(errno);
    if (nTaille < cible.etat.st_size && (::ftruncate(fichier.fd, nTaille) != 0 || ::fsync(fichier.fd) != 0))
        return Raison(errno);
    if (const int nErreur = fichier.Ferme())
        return Raison(nErreur);
    return {};
}

#endif

} // namespace

#ifdef Q_OS_UNIX

QString EcritOctets(const QString& sChemin, const std::uint8_t* pOctets, qint64 nTaille, const SuiviEcriture& suivi)
{
    Cible cible;
    cible.sChemin = QFile::encodeName(sChemin);
    if (QString sRaison = SuitLiens(cible.sChemin); !sRaison.isEmpty())
        return sRaison;
    if (QString sRaison = Examine(cible); !sRaison.isEmpty())
        return sRaison;
    Descripteur dossier(::open(DossierDe(cible.sChemin).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dossier.fd < 0)
        return Raison(errno);
    FichierTemporaire nouveau(dossier.fd);
    // Until it takes the target's bits, the new file is readable by its owner alone.
    const int nErreur = nouveau.Cree(cible.bExiste ? S_IRUSR | S_IWUSR : 0666);
    if (cible.bExiste && (nErreur == EACCES || nErreur == EPERM))
        return EcritSurPlace(cible, pOctets, nTaille, suivi);
    if (nErreur != 0)
        return Raison(nErreur);
    return RemplaceParNouveau(cible, dossier.fd, nouveau, pOctets, nTaille, suivi);
}

#else

// Elsewhere Qt's own replacement serves: every write is checked for its whole length,
// but Qt does not report a failed sync of the new file.
QString EcritOctets(const QString& sChemin, const std::uint8_t* pOctets, qint64 nTaille, const SuiviEcriture& suivi)
{
    const QFileInfo info(sChemin);
    if (info.exists() && !info.isWritable())
        return QStringLiteral("fichier en lecture seule");
    QSaveFile fichier(sChemin);
    fichier.setDirectWriteFallback(true);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fichier.errorString();
    const char* p = reinterpret_cast<const char*>(pOctets);
    const QString sRaison = EcritParBlocs(nTaille, suivi, [&fichier, p](qint64 nDebut, qint64 nBloc) {
        return fichier.write(p + nDebut, nBloc) == nBloc ? QString() : fichier.errorString();
    });
    if (!sRaison.isEmpty()) {
        fichier.cancelWriting();
        return sRaison;
    }
    return fichier.commit() ? QString() : fichier.errorString();
}

#endif
