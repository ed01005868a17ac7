#include "files/IdentiteFichierPosix.h"

#include <QFile>

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

IdentiteFichier IdentiteDe(const struct stat& etat)
{
    IdentiteFichier identite;
    identite.nVolume = etat.st_dev;
    identite.nIndex = etat.st_ino;
    identite.nTaille = etat.st_size;
    identite.nModification = qint64(etat.st_mtim.tv_sec) * 1'000'000'000 + etat.st_mtim.tv_nsec;
    return identite;
}

QString TexteDuLien(const QByteArray& sNatif)
{
    char tLien[PATH_MAX];
    const ssize_t n = ::readlink(sNatif.constData(), tLien, sizeof tLien);
    return QFile::decodeName(QByteArray(tLien, n > 0 ? n : 0));
}

std::optional<IdentiteFichier> IdentiteActuelle(const QString& sChemin)
{
    const QByteArray sNatif = QFile::encodeName(sChemin);
    struct stat etat;
    if (::lstat(sNatif.constData(), &etat) != 0)
        return std::nullopt;
    const bool bLien = S_ISLNK(etat.st_mode);
    QString sLien;
    if (bLien) {
        sLien = TexteDuLien(sNatif);
        if (::stat(sNatif.constData(), &etat) != 0)
            return std::nullopt;
    }
    IdentiteFichier identite = IdentiteDe(etat);
    identite.bLien = bLien;
    identite.sLien = sLien;
    return identite;
}
