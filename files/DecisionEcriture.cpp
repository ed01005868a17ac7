#include "files/DecisionEcriture.h"

#include <utility>

Decision DecideEcriture(const FaitsEcriture& f)
{
    const std::pair<bool, const char*> tInterdits[] = {
        {!f.bFichierOrdinaire, "ce n'est pas un fichier ordinaire"},
        {f.nLiens != 1, "le fichier a plusieurs noms"},
        {!f.bDossierLisible, "le dossier ne peut pas être lu"},
        {f.bDossierCollant, "le dossier est collant"},
        {!f.bNomRetrouve, "le nom ne désigne plus le fichier ouvert"},
        {!f.bCreationPermise, "le dossier refuse un nouveau fichier"},
        {!f.bProprietaireDonne, "le propriétaire ne peut pas être gardé"},
        {!f.bDroitsDonnes, "les droits ne peuvent pas être gardés"},
        {!f.bAclDonnee, "la liste d'accès ne peut pas être gardée"},
        {!f.bAttributsDonnes, "un attribut étendu ne peut pas être gardé"},
        {!f.bRenommagePermis, "le dossier refuse le renommage"},
    };
    for (const auto& [bInterdit, sRaison] : tInterdits) {
        if (bInterdit)
            return {Maniere::SurPlace, QString::fromUtf8(sRaison)};
    }
    return {Maniere::Renommage, QStringLiteral("un nouveau fichier peut tout garder de l'ancien")};
}
