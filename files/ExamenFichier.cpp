#include "files/ExamenFichier.h"

#include "files/VerificationContenu.h"

namespace {

// The known identity, or the one now at the path when only its change time moved, held
// to the file's content.
Changement VerifieParLeContenu(IdentiteFichier& identite, Changement changement, const CibleEnregistrement& cible,
                               const ContenuDocument& contenu)
{
    IdentiteFichier candidate = identite;
    if (changement == Changement::Modifie && cible.vue && SeuleLaDateDeChangementDiffere(identite, *cible.vue))
        candidate = *cible.vue;
    else if (changement != Changement::Aucun || !identite.bIncertaine)
        return changement;
    const Changement verifie = VerifieContenu(cible.sChemin, candidate, contenu.pOctets, contenu.nTaille, *contenu.pModifs);
    if (verifie != Changement::Aucun)
        return verifie;
    identite = candidate;
    return Changement::Aucun;
}

// Whether the save's path is the known file's: it leads to that file now or names its
// place, or else, for a path chosen before this save, it is the very path the file was
// known by, however the folders on the way were replaced or re-pointed since. A path of
// an earlier dialog that the document never wrote keeps the dialog's leave.
bool EstLeCheminConnu(const FichierConnu& connu, const CibleEnregistrement& cible)
{
    return DesigneLeFichierConnu(connu, cible.sChemin, cible.vue) || (!cible.bChoisi && cible.sChemin == connu.sChemin);
}

} // namespace

ExamenFichier ExamineFichier(std::optional<FichierConnu>& connu, const CibleEnregistrement& cible,
                             const ContenuDocument& contenu)
{
    if (!connu || !EstLeCheminConnu(*connu, cible))
        return {};
    Changement changement = CompareIdentite(connu->identite, cible.vue);
    // What an incomplete save left cannot be compared: only its identity tells.
    if (!contenu.pModifs)
        return {changement, false};
    changement = VerifieParLeContenu(connu->identite, changement, cible, contenu);
    return {changement, changement == Changement::Aucun};
}
