#include "files/IdentiteFichier.h"

#include "files/SystemeWindows.h"

std::optional<IdentiteFichier> IdentiteActuelle(const QString& sChemin)
{
    const std::wstring sNatif = CheminWindows(sChemin);
    const Poignee fichier(OuvrePourAttributs(sNatif));
    IdentiteFichier identite;
    if (!fichier.Valide() || !IdentiteDeLaPoignee(fichier.h, identite))
        return std::nullopt;
    NoteLien(sNatif, identite);
    return identite;
}
