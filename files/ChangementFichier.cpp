#include "files/ChangementFichier.h"

Changement CompareIdentite(const IdentiteFichier& connue, const std::optional<IdentiteFichier>& actuelle)
{
    if (!actuelle)
        return Changement::Disparu;
    if (actuelle->nVolume != connue.nVolume || actuelle->nIndex != connue.nIndex || actuelle->bLien != connue.bLien
        || actuelle->sLien != connue.sLien)
        return Changement::Remplace;
    return *actuelle == connue ? Changement::Aucun : Changement::Modifie;
}

QString QuestionChangement(Changement changement, const QString& sNom, bool bDepuisEnregistrement)
{
    const QString sDepuis = bDepuisEnregistrement ? QStringLiteral("son dernier enregistrement")
                                                  : QStringLiteral("son ouverture");
    switch (changement) {
    case Changement::Aucun: return {};
    case Changement::Modifie:
        return QStringLiteral("Le fichier « %1 » a été modifié par un autre programme depuis %2. "
                              "Voulez-vous le remplacer ?").arg(sNom, sDepuis);
    case Changement::Remplace:
        return QStringLiteral("Le fichier « %1 » a été remplacé ou relié ailleurs depuis %2. "
                              "Voulez-vous le remplacer ?").arg(sNom, sDepuis);
    case Changement::Disparu:
        return QStringLiteral("Le fichier « %1 » n'existe plus depuis %2. "
                              "Voulez-vous l'enregistrer quand même ?").arg(sNom, sDepuis);
    }
    return {};
}
