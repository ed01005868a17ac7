#include "files/EcritureCommune.h"
#include "document/EnsembleOffsets.h"

#include <algorithm>

ResultatEcriture Echec(const QString& sRaison, bool bPeutEtreIncomplet)
{
    ResultatEcriture resultat;
    resultat.sRaison = sRaison;
    resultat.bPeutEtreIncomplet = bPeutEtreIncomplet;
    return resultat;
}

ResultatEcriture Annulation()
{
    ResultatEcriture resultat = Echec(QStringLiteral("enregistrement annulé"));
    resultat.bAnnule = true;
    return resultat;
}

void NoteLecture(const IdentiteFichier& ouvert, const DemandeEcriture& demande, FaitsEcriture& faits)
{
    const IdentiteFichier* lue = demande.pIdentiteLue;
    faits.bLectureConnue = lue && demande.pModifs;
    if (!faits.bLectureConnue)
        return;
    faits.bIntact = CompareFichiers(*lue, ouvert) == Changement::Aucun;
    faits.bIdentiteSure = !lue->bIncertaine;
    faits.bMemeTaille = ouvert.nTaille == demande.nTaille;
}

Changement DernierRegard(const DemandeEcriture& demande)
{
    if (!demande.bDernierRegard)
        return Changement::Aucun;
    const std::optional<IdentiteFichier> actuelle = IdentiteActuelle(demande.sChemin);
    if (!demande.vue)
        return actuelle ? Changement::Remplace : Changement::Aucun;
    return CompareIdentite(*demande.vue, actuelle);
}

ResultatEcriture Change(Changement changement)
{
    ResultatEcriture resultat = Echec(QStringLiteral("le fichier a changé pendant l'enregistrement"));
    resultat.changement = changement;
    return resultat;
}

void RetireAnnulation(const DemandeEcriture& demande)
{
    if (demande.suivi.plusDAnnulation)
        demande.suivi.plusDAnnulation();
}

std::vector<Suite> SuitesModifiees(const EnsembleOffsets& modifs)
{
    // The set is in increasing order.
    std::vector<Suite> tSuites;
    for (const std::int32_t o : modifs) {
        if (!tSuites.empty() && tSuites.back().nDebut + tSuites.back().nLongueur == o)
            ++tSuites.back().nLongueur;
        else
            tSuites.push_back({o, 1});
    }
    return tSuites;
}
