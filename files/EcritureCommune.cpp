#include "files/EcritureCommune.h"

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

bool IntactDepuisLecture(const IdentiteFichier& ouvert, const DemandeEcriture& demande)
{
    const IdentiteFichier* lue = demande.pIdentiteLue;
    return lue && demande.pModifs && lue->nVolume == ouvert.nVolume && lue->nIndex == ouvert.nIndex
        && lue->nTaille == ouvert.nTaille && lue->nModification == ouvert.nModification
        && ouvert.nTaille == demande.nTaille;
}

void RetireAnnulation(const DemandeEcriture& demande)
{
    if (demande.suivi.plusDAnnulation)
        demande.suivi.plusDAnnulation();
}

std::vector<Suite> SuitesModifiees(const std::unordered_set<std::int32_t>& modifs)
{
    std::vector<std::int32_t> tOffsets(modifs.begin(), modifs.end());
    std::sort(tOffsets.begin(), tOffsets.end());
    std::vector<Suite> tSuites;
    for (const std::int32_t o : tOffsets) {
        if (!tSuites.empty() && tSuites.back().nDebut + tSuites.back().nLongueur == o)
            ++tSuites.back().nLongueur;
        else
            tSuites.push_back({o, 1});
    }
    return tSuites;
}
