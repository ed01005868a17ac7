#include "files/SurPlacePosix.h"

#include "files/CreuxPosix.h"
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

// Each run of consecutive changed offsets in one write, once the room of those that
// fall in holes is reserved.
ResultatEcriture EcritModifications(int fd, const struct stat& etat, const DemandeEcriture& demande)
{
    const std::vector<Suite> tSuites = SuitesModifiees(*demande.pModifs);
    if (const int nErreur = ReserveSuites(fd, tSuites, etat.st_size))
        return EchecSysteme(nErreur);
    RetireAnnulation(demande);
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

// The length of the document, once every byte is written: the old content past it is
// cut, the pages of zeros skipped at its end added. The length must first be the one
// the writes left (nPrevue): another program that wrote past it during the save, as a
// log grows, loses nothing.
ResultatEcriture FixeLongueur(int fd, qint64 nPrevue, qint64 nTaille)
{
    struct stat ecrit;
    if (::fstat(fd, &ecrit) != 0)
        return EchecSysteme(errno, true);
    if (ecrit.st_size != nPrevue && ecrit.st_size != nTaille)
        return LongueurChangeeParAutre();
    if (ecrit.st_size != nTaille && ::ftruncate(fd, nTaille) != 0)
        return EchecSysteme(errno, true);
    return {};
}

// The whole document written over the file, the pages of zeros that fall in its holes
// skipped: a sparse file stays sparse. Only the pages to be written into holes are
// reserved first (a file system that cannot reserve room is written without).
ResultatEcriture EcritTout(int fd, const struct stat& etat, const DemandeEcriture& demande)
{
    const CarteDonnees carte(fd, etat.st_size);
    if (const int nErreur = ReserveTrous(fd, demande.pOctets, demande.nTaille, carte))
        return RemetTaille(fd, etat.st_size, nErreur);
    RetireAnnulation(demande);
    for (qint64 nEcrits = 0; nEcrits < demande.nTaille;) {
        const qint64 nBloc = std::min(nTailleBlocEcriture, demande.nTaille - nEcrits);
        qint64 nFaits = 0;
        if (const int nErreur = EcritBlocCreux(fd, demande.pOctets, nEcrits, nEcrits + nBloc, carte, &nFaits))
            return nEcrits + nFaits > 0 ? EchecSysteme(nErreur, true) : RemetTaille(fd, etat.st_size, nErreur);
        PousseVersLeDisque(fd, nEcrits, nBloc);
        nEcrits += nBloc;
        if (demande.suivi.avance)
            demande.suivi.avance(nEcrits, demande.nTaille);
    }
    if (ResultatEcriture r = Synchronise(fd); !r.Reussi())
        return r;
    if (ResultatEcriture r = FixeLongueur(fd, LongueurApresEcriture(demande.pOctets, demande.nTaille, etat.st_size, carte),
                                          demande.nTaille);
        !r.Reussi())
        return r;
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
    return maniere == Maniere::Modifications ? EcritModifications(fd, etat, demande) : EcritTout(fd, etat, demande);
}
