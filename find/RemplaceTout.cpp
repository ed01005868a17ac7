#include "find/RemplaceTout.h"

#include <algorithm>
#include <utility>

ListeRemplacements::ListeRemplacements(Motif motif, Remplacement remplacement)
    : motif(std::move(motif)), remplacement(std::move(remplacement))
{
    for (std::size_t i = 0; i < this->motif.size(); ++i) {
        const PositionMotif& p = this->motif[i];
        if (p.bJoker || p.b != p.bAutre)
            tOuvertes.push_back(i);
    }
}

void ListeRemplacements::Ajoute(std::int32_t nOffset, const std::uint8_t* p)
{
    tOffsets.push_back(nOffset);
    for (const std::size_t k : tOuvertes)
        tTrouves.push_back(p[k]);
}

void ListeRemplacements::Anciens(std::size_t i, std::span<std::uint8_t> octets) const
{
    for (std::size_t k = 0; k < motif.size(); ++k)
        octets[k] = motif[k].b;
    const std::uint8_t* pTrouves = tTrouves.data() + i * tOuvertes.size();
    for (std::size_t j = 0; j < tOuvertes.size(); ++j)
        octets[tOuvertes[j]] = pTrouves[j];
}

void ListeRemplacements::Nouveaux(std::size_t i, std::span<std::uint8_t> octets) const
{
    Anciens(i, octets);
    Remplace(remplacement, octets);
}

void ListeRemplacements::Ecrit(std::span<std::uint8_t> document) const
{
    for (const std::int32_t nOffset : tOffsets)
        Remplace(remplacement, document.subspan(std::size_t(nOffset), motif.size()));
}

void ListeRemplacements::Retablit(std::span<std::uint8_t> document) const
{
    for (std::size_t i = 0; i < tOffsets.size(); ++i)
        Anciens(i, document.subspan(std::size_t(tOffsets[i]), motif.size()));
}

namespace {

bool Continue(const ControleBalayage& controle)
{
    if (controle.ralenti)
        controle.ralenti();
    return !controle.pArret || !controle.pArret->load(std::memory_order_relaxed);
}

} // namespace

std::optional<ListeRemplacements> TrouveRemplacements(const Motif& motif, const Remplacement& remplacement,
                                                      std::span<const std::uint8_t> octets,
                                                      const ControleBalayage& controle)
{
    ListeRemplacements liste(motif, remplacement);
    const Chercheur chercheur(motif, octets);
    const auto m = std::int64_t(motif.size());
    const std::int64_t nFin = std::int64_t(octets.size()) - m + 1;
    // The scanner's own blocks, so that a stop is seen as often as in a search; within a
    // block, each search starts where the last match ended.
    const ControleBalayage sansControle;
    std::int64_t s = 0;
    for (std::int64_t a = 0; a < nFin; a += Chercheur::nBloc) {
        if (!Continue(controle))
            return std::nullopt;
        const std::int64_t b = std::min(a + Chercheur::nBloc, nFin);
        while (s < b) {
            const Chercheur::Resultat r = chercheur.Suivant(s, b, sansControle);
            if (r.fin != Chercheur::Fin::Trouve) {
                s = b;
                break;
            }
            liste.Ajoute(std::int32_t(r.nOffset), octets.data() + r.nOffset);
            s = r.nOffset + m;
        }
        if (controle.pFaits)
            controle.pFaits->fetch_add(b - a, std::memory_order_relaxed);
    }
    return liste;
}
