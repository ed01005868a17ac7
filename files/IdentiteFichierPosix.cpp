#include "files/IdentiteFichierPosix.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 EnNanosecondes(const timespec& temps)
{
    return qint64(temps.tv_sec) * 1'000'000'000 + temps.tv_nsec;
}

// The file system's step, as its times show it: the largest power of ten of a second
// that both the last write's and the last change's nanoseconds are multiples of (a
// second on a file system that keeps none), and never finer than the tick of the clock
// the kernel stamps files with.
qint64 GranulariteDe(const struct stat& etat)
{
    qint64 nPas = 1'000'000'000;
    while (nPas > 1 && (etat.st_mtim.tv_nsec % nPas != 0 || etat.st_ctim.tv_nsec % nPas != 0))
        nPas /= 10;
    timespec tic{0, 0};
#ifdef CLOCK_REALTIME_COARSE
    ::clock_getres(CLOCK_REALTIME_COARSE, &tic);
#endif
    return std::max(nPas, EnNanosecondes(tic));
}

} // namespace

IdentiteFichier IdentiteDe(const struct stat& etat)
{
    IdentiteFichier identite;
    identite.nVolume = etat.st_dev;
    identite.nIndex = etat.st_ino;
    identite.nTaille = etat.st_size;
    identite.nModification = EnNanosecondes(etat.st_mtim);
    identite.nChangement = EnNanosecondes(etat.st_ctim);
    identite.nGranularite = GranulariteDe(etat);
    return identite;
}

QString TexteDuLien(const QByteArray& sNatif)
{
    char tLien[PATH_MAX];
    const ssize_t n = ::readlink(sNatif.constData(), tLien, sizeof tLien);
    return QFile::decodeName(QByteArray(tLien, n > 0 ? n : 0));
}

void NoteLien(const QByteArray& sNatif, IdentiteFichier& identite)
{
    struct stat etat;
    if (::lstat(sNatif.constData(), &etat) != 0 || !S_ISLNK(etat.st_mode))
        return;
    identite.bLien = true;
    identite.sLien = TexteDuLien(sNatif);
}

std::optional<IdentiteFichier> IdentiteActuelle(const QString& sChemin)
{
    const QByteArray sNatif = QFile::encodeName(sChemin);
    struct stat etat;
    if (::stat(sNatif.constData(), &etat) != 0)
        return std::nullopt;
    IdentiteFichier identite = IdentiteDe(etat);
    NoteLien(sNatif, identite);
    return identite;
}

std::optional<IdentiteFichier> IdentiteEcrite(int fd, const QString& sChemin)
{
    struct stat etat;
    if (::fstat(fd, &etat) != 0)
        return std::nullopt;
    IdentiteFichier identite = IdentiteDe(etat);
    NoteLien(QFile::encodeName(sChemin), identite);
    NoteIncertitude(identite);
    return identite;
}
