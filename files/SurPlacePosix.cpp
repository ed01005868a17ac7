#include "files/SurPlacePosix.h"

#include "files/DescripteurPosix.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

ResultatEcriture Synchronise(int fd)
{
    return ::fsync(fd) == 0 ? ResultatEcriture() : EchecSysteme(errno, true);
}

// Each run of consecutive changed offsets in one write.
ResultatEcriture EcritModifications(int fd, const DemandeEcriture& demande)
{
    RetireAnnulation(demande);
    const std::vector<Suite> tSuites = SuitesModifiees(*demande.pModifs);
    for (std::size_t i = 0; i < tSuites.size(); ++i) {
        const Suite& suite = tSuites[i];
        qint64 nFaits = 0;
        if (const int nErreur = EcritA(fd, demande.pOctets + suite.nDebut, suite.nLongueur, suite.nDebut, &nFaits))
            return EchecSysteme(nErreur, i > 0 || nFaits > 0);
    }
    if (ResultatEcriture r = Synchronise(fd); !r.Reussi())
        return r;
    return ConstateEcrit(fd, demande);
}

// A failure before any byte was overwritten, after a reservation that may have
// lengthened the file: its old length is put back, and the file is as it was.
ResultatEcriture RemetTaille(int fd, off_t nAncienneTaille, int nErreur)
{
    return ::ftruncate(fd, nAncienneTaille) == 0 ? EchecSysteme(nErreur) : EchecSysteme(errno, true);
}

// A file system that cannot reserve room is written without.
ResultatEcriture ReserveEspace(int fd, off_t nAncienneTaille, qint64 nTaille)
{
    if (nTaille == 0 || ::fallocate(fd, 0, 0, nTaille) == 0 || errno == EOPNOTSUPP)
        return {};
    return RemetTaille(fd, nAncienneTaille, errno);
}

ResultatEcriture EcritTout(int fd, const struct stat& etat, const DemandeEcriture& demande)
{
    if (ResultatEcriture r = ReserveEspace(fd, etat.st_size, demande.nTaille); !r.Reussi())
        return r;
    RetireAnnulation(demande);
    for (qint64 nEcrits = 0; nEcrits < demande.nTaille;) {
        const qint64 nBloc = std::min(nTailleBlocEcriture, demande.nTaille - nEcrits);
        qint64 nFaits = 0;
        if (const int nErreur = EcritA(fd, demande.pOctets + nEcrits, nBloc, nEcrits, &nFaits))
            return nEcrits + nFaits > 0 ? EchecSysteme(nErreur, true) : RemetTaille(fd, etat.st_size, nErreur);
        PousseVersLeDisque(fd, nEcrits, nBloc);
        nEcrits += nBloc;
        if (demande.suivi.avance)
            demande.suivi.avance(nEcrits, demande.nTaille);
    }
    if (ResultatEcriture r = Synchronise(fd); !r.Reussi())
        return r;
    if (demande.nTaille < etat.st_size && ::ftruncate(fd, demande.nTaille) != 0)
        return EchecSysteme(errno, true);
    if (ResultatEcriture r = Synchronise(fd); !r.Reussi())
        return r;
    return ConstateEcrit(fd, demande);
}

} // namespace

ResultatEcriture EcritSurPlace(int fd, const struct stat& etat, const DemandeEcriture& demande, Maniere maniere)
{
    // The last look, before the file's room or any of its bytes change.
    if (const Changement changement = DernierRegard(demande); changement != Changement::Aucun)
        return Change(changement);
    return maniere == Maniere::Modifications ? EcritModifications(fd, demande) : EcritTout(fd, etat, demande);
}
