#include "find/Recherche.h"

#include "document/ValeursHexa.h"
#include "platform/Nombres.h"

namespace {

const QString sAucune = QStringLiteral("Aucune occurrence.");

Occurrence Reprise(Chercheur::Resultat r)
{
    return {r.fin, r.nOffset, r.fin == Chercheur::Fin::Trouve};
}

} // namespace

Occurrence CherchePuisReprend(const Chercheur& chercheur, std::int64_t nTaille, std::optional<std::int64_t> nCourant,
                              Sens sens, const ControleBalayage& controle)
{
    if (sens == Sens::Suivant) {
        const std::int64_t nDepart = nCourant ? *nCourant + 1 : 0;
        const Chercheur::Resultat r = chercheur.Suivant(nDepart, nTaille, controle);
        if (r.fin != Chercheur::Fin::Absent || !nCourant)
            return {r.fin, r.nOffset, false};
        return Reprise(chercheur.Suivant(0, nDepart, controle));
    }
    const std::int64_t nDepart = nCourant ? *nCourant : nTaille;
    const Chercheur::Resultat r = chercheur.Precedent(0, nDepart, controle);
    if (r.fin != Chercheur::Fin::Absent || !nCourant)
        return {r.fin, r.nOffset, false};
    return Reprise(chercheur.Precedent(nDepart, nTaille, controle));
}

QString MessageOccurrence(const Occurrence& occurrence, Sens sens)
{
    if (occurrence.fin != Chercheur::Fin::Trouve)
        return sAucune;
    QString s;
    if (occurrence.bReprise)
        s = sens == Sens::Suivant ? QStringLiteral("Recherche reprise au début du fichier. ")
                                  : QStringLiteral("Recherche reprise à la fin du fichier. ");
    return s + QStringLiteral("Trouvé à l'offset %1.").arg(HexaFixe(std::int32_t(occurrence.nOffset), 8));
}

QString MessageCompte(std::int64_t n)
{
    if (n == 0)
        return sAucune;
    return n == 1 ? QStringLiteral("1 occurrence") : QStringLiteral("%1 occurrences").arg(GroupeChiffres(n));
}
