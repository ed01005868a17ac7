#include "files/IdentiteFichier.h"

#include <QFile>

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

std::optional<IdentiteFichier> IdentiteActuelle(const QString& sChemin)
{
    const QByteArray sNatif = QFile::encodeName(sChemin);
    struct stat etat;
    if (::lstat(sNatif.constData(), &etat) != 0)
        return std::nullopt;
    IdentiteFichier identite;
    if (S_ISLNK(etat.st_mode)) {
        char tLien[PATH_MAX];
        const ssize_t n = ::readlink(sNatif.constData(), tLien, sizeof tLien);
        identite.bLien = true;
        identite.sLien = QFile::decodeName(QByteArray(tLien, n > 0 ? n : 0));
        if (::stat(sNatif.constData(), &etat) != 0)
            return std::nullopt;
    }
    identite.nVolume = etat.st_dev;
    identite.nIndex = etat.st_ino;
    identite.nTaille = etat.st_size;
    identite.nModification = qint64(etat.st_mtim.tv_sec) * 1'000'000'000 + etat.st_mtim.tv_nsec;
    return identite;
}
