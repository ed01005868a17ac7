#include "files/IdentiteFichier.h"

#include <algorithm>
#include <chrono>

Changement CompareIdentite(const IdentiteFichier& connue, const std::optional<IdentiteFichier>& actuelle)
{
    if (!actuelle)
        return Changement::Disparu;
    if (actuelle->nVolume != connue.nVolume || actuelle->nIndex != connue.nIndex || actuelle->bLien != connue.bLien
        || actuelle->sLien != connue.sLien)
        return Changement::Remplace;
    const bool bInchange = actuelle->nTaille == connue.nTaille && actuelle->nModification == connue.nModification
        && actuelle->nChangement == connue.nChangement;
    return bInchange ? Changement::Aucun : Changement::Modifie;
}

Changement CompareFichiers(const IdentiteFichier& connue, const IdentiteFichier& ouvert)
{
    IdentiteFichier sansLien = ouvert;
    sansLien.bLien = connue.bLien;
    sansLien.sLien = connue.sLien;
    return CompareIdentite(connue, sansLien);
}

bool SeuleLaDateDeChangementDiffere(const IdentiteFichier& connue, const IdentiteFichier& actuelle)
{
    IdentiteFichier memeChangement = actuelle;
    memeChangement.nChangement = connue.nChangement;
    return actuelle.nChangement != connue.nChangement && CompareIdentite(connue, memeChangement) == Changement::Aucun;
}

void NoteIncertitude(IdentiteFichier& identite)
{
    const qint64 nMaintenant =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    identite.bIncertaine = std::max(identite.nModification, identite.nChangement) >= nMaintenant - identite.nGranularite;
}
