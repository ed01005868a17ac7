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

ResultatEcriture NonConfirme(const QString& sRaison, const IdentiteFichier& identite)
{
    ResultatEcriture resultat = Echec(sRaison);
    resultat.bNonConfirme = true;
    resultat.identite = identite;
    return resultat;
}

QString MessageEchec(const ResultatEcriture& resultat, const QString& sNom)
{
    if (resultat.bNonConfirme)
        return QStringLiteral("« %1 » contient le document, mais le système n'a pas confirmé qu'il est écrit sur le "
                              "disque : %2. Enregistrez de nouveau pour en être sûr.").arg(sNom, resultat.sRaison);
    const QString sEchec = QStringLiteral("Impossible d'enregistrer « %1 » : %2.").arg(sNom, resultat.sRaison);
    if (!resultat.bPeutEtreIncomplet)
        return sEchec;
    return sEchec + QStringLiteral(" Le fichier est peut-être incomplet : il peut mêler le document et son ancien "
                                   "contenu. « Enregistrer » l'écrira en entier.");
}

ResultatEcriture ConstateLongueur(const IdentiteFichier& ecrite, qint64 nTaille)
{
    ResultatEcriture resultat;
    if (ecrite.nTaille != nTaille)
        resultat = Echec(QStringLiteral("le fichier n'a pas la longueur du document"), true);
    resultat.identite = ecrite;
    return resultat;
}

ResultatEcriture LongueurChangeeParAutre()
{
    return Echec(QStringLiteral("un autre programme a changé sa longueur pendant l'enregistrement, et rien n'en a été "
                                "coupé"),
                 true);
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
