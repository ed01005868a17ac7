#include "files/ChangementFichier.h"

#include <QFileInfo>

std::optional<Emplacement> EmplacementDe(const QString& sChemin)
{
    const QFileInfo info(sChemin);
    const std::optional<IdentiteFichier> dossier = IdentiteActuelle(info.path());
    if (!dossier)
        return std::nullopt;
    return Emplacement{dossier->nVolume, dossier->nIndex, info.fileName()};
}

FichierConnu ConnaitFichier(const QString& sChemin, const IdentiteFichier& identite, bool bEnregistre)
{
    return FichierConnu{sChemin, identite, EmplacementDe(sChemin), bEnregistre};
}

bool DesigneLeFichierConnu(const FichierConnu& connu, const QString& sChemin,
                           const std::optional<IdentiteFichier>& actuelle)
{
    if (actuelle && actuelle->nVolume == connu.identite.nVolume && actuelle->nIndex == connu.identite.nIndex)
        return true;
    const std::optional<Emplacement> emplacement = EmplacementDe(sChemin);
    return emplacement && emplacement == connu.emplacement;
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
