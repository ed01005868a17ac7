#include "files/DecisionEcriture.h"

#include <utility>

namespace {

// Why a rename cannot keep everything, or nothing.
const char* RaisonSurPlace(const FaitsEcriture& f)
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
            return sRaison;
    }
    return nullptr;
}

// Why the whole file is written in place, or nothing when only the changed bytes need be.
const char* RaisonToutEcrire(const FaitsEcriture& f)
{
    const std::pair<bool, const char*> tEmpechements[] = {
        {!f.bLectureConnue, "rien n'est connu de la lecture"},
        {!f.bIntact, "le fichier a changé depuis la lecture"},
        {!f.bIdentiteSure, "l'identité du fichier est incertaine"},
        {!f.bMemeTaille, "la longueur a changé"},
    };
    for (const auto& [bEmpeche, sRaison] : tEmpechements) {
        if (bEmpeche)
            return sRaison;
    }
    return nullptr;
}

} // namespace

Decision DecideEcriture(const FaitsEcriture& f)
{
    const char* sSurPlace = RaisonSurPlace(f);
    if (!sSurPlace)
        return {Maniere::Renommage, QStringLiteral("un nouveau fichier peut tout garder de l'ancien")};
    const QString sRaison = QString::fromUtf8(sSurPlace);
    if (const char* sTout = RaisonToutEcrire(f))
        return {Maniere::SurPlace, sRaison + QStringLiteral(" ; tout est écrit : ") + QString::fromUtf8(sTout)};
    return {Maniere::Modifications, sRaison + QStringLiteral(" ; seuls les octets modifiés sont écrits")};
}
