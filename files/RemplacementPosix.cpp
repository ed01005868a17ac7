#include "files/RemplacementPosix.h"

#include "files/ConservationPosix.h"
#include "files/CreuxPosix.h"
#include "files/DescripteurPosix.h"
#include "files/RaisonSysteme.h"
#include "files/TemporairePosix.h"

#include <cerrno>

#include <unistd.h>

namespace {

bool EstRefus(int nErreur)
{
    return nErreur == EACCES || nErreur == EPERM;
}

// Makes the new name itself survive a crash: 0 or the error. A file system that cannot
// sync a folder answers EINVAL; there is nothing more to do on it.
int SynchroniseDossier(int dossier)
{
    return ::fsync(dossier) == 0 || errno == EINVAL ? 0 : errno;
}

} // namespace

std::optional<ResultatEcriture> RemplaceParNouveau(int dossier, const QByteArray& sNom, const Ancien* ancien,
                                                   const DemandeEcriture& demande, FaitsEcriture& faits)
{
    NettoieTemporaires(dossier);
    FichierTemporaire nouveau(dossier);
    // Until it takes the old file's bits, a replacing file is its owner's alone.
    const int nCree = nouveau.Cree(ancien ? S_IRUSR | S_IWUSR : 0666);
    faits.bCreationPermise = !(ancien && EstRefus(nCree));
    if (ancien && nCree == 0)
        DonneCeQuiEstGarde(nouveau.fichier.fd, ancien->fd, ancien->etat, faits);
    // In place either way, whole or only the changed bytes.
    if (DecideEcriture(faits).maniere != Maniere::Renommage)
        return std::nullopt;
    if (nCree != 0)
        return EchecSysteme(nCree);
    const int fd = nouveau.fichier.fd;
    if (const int nErreur = EcritCreux(fd, demande.pOctets, demande.nTaille, demande.suivi))
        return nErreur == ECANCELED ? Annulation() : EchecSysteme(nErreur);
    if (::fsync(fd) != 0)
        return EchecSysteme(errno);
    // The last look; from here to the rename the window is the kernel's alone.
    if (const Changement changement = DernierRegard(demande); changement != Changement::Aucun)
        return Change(changement);
    const int nNomme = nouveau.Nomme(sNom, ancien != nullptr);
    faits.bRenommagePermis = !(ancien && EstRefus(nNomme));
    if (DecideEcriture(faits).maniere != Maniere::Renommage)
        return std::nullopt;
    if (nNomme != 0)
        return EchecSysteme(nNomme);
    // Renamed: the file holds the document, whatever fails from here.
    ResultatEcriture resultat = ConstateEcrit(fd, demande);
    int nErreur = nouveau.fichier.Ferme();
    if (nErreur == 0)
        nErreur = SynchroniseDossier(dossier);
    if (nErreur != 0 && resultat.Reussi())
        return NonConfirme(RaisonSysteme(nErreur), resultat.identite);
    return resultat;
}
