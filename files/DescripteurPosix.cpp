#include "files/DescripteurPosix.h"

#include "files/IdentiteFichierPosix.h"
#include "files/RaisonSysteme.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

int Descripteur::Ferme()
{
    const int nErreur = fd >= 0 && ::close(fd) != 0 ? errno : 0;
    fd = -1;
    return nErreur;
}

int EcritA(int fd, const std::uint8_t* p, qint64 n, qint64 nPosition, qint64* pFaits)
{
    qint64 nFaits = 0;
    int nErreur = 0;
    while (nFaits < n && nErreur == 0) {
        const ssize_t k = ::pwrite(fd, p + nFaits, static_cast<size_t>(n - nFaits), nPosition + nFaits);
        if (k > 0)
            nFaits += k;
        else if (k == 0 || errno != EINTR)
            nErreur = k < 0 ? errno : EIO;
    }
    if (pFaits)
        *pFaits = nFaits;
    return nErreur;
}

void PousseVersLeDisque(int fd, qint64 nDebut, qint64 nBloc)
{
#ifdef SYNC_FILE_RANGE_WRITE
    static_cast<void>(::sync_file_range(fd, nDebut, nBloc, SYNC_FILE_RANGE_WRITE));
    const qint64 nRetard = nBlocsEnVol * nTailleBlocEcriture;
    if (nDebut >= nRetard)
        static_cast<void>(::sync_file_range(fd, nDebut - nRetard, nTailleBlocEcriture,
                                            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE
                                                | SYNC_FILE_RANGE_WAIT_AFTER));
#else
    static_cast<void>(fd);
    static_cast<void>(nDebut);
    static_cast<void>(nBloc);
#endif
}

ResultatEcriture EchecSysteme(int nErreur, bool bPeutEtreIncomplet)
{
    return Echec(RaisonSysteme(nErreur), bPeutEtreIncomplet);
}

QByteArray DossierDe(const QByteArray& sChemin)
{
    const qsizetype p = sChemin.lastIndexOf('/');
    return p < 0 ? QByteArrayLiteral(".") : p == 0 ? QByteArrayLiteral("/") : sChemin.left(p);
}

QByteArray NomDe(const QByteArray& sChemin)
{
    return sChemin.mid(sChemin.lastIndexOf('/') + 1);
}

bool MemeFichier(const struct stat& a, const struct stat& b)
{
    return EstLeMemeFichier(CompareFichiers(IdentiteDe(a), IdentiteDe(b)));
}

ResultatEcriture ConstateEcrit(int fd, const DemandeEcriture& demande)
{
    const std::optional<IdentiteFichier> ecrite = IdentiteEcrite(fd, demande.sChemin);
    if (!ecrite)
        return EchecSysteme(errno, true);
    return ConstateLongueur(*ecrite, demande.nTaille);
}
