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
        if (!this->remplacement[i].bGarde)
            tEcrites.emplace_back(i, this->remplacement[i].b);
    }
}

void ListeRemplacements::NouveauMorceau()
{
    Morceau& morceau = tMorceaux.emplace_back();
    morceau.tOffsets.reserve(nParMorceau);
    morceau.tTrouves.reserve(nParMorceau * tOuvertes.size());
}

const std::uint8_t* ListeRemplacements::Trouves(std::size_t i) const
{
    return tMorceaux[i / nParMorceau].tTrouves.data() + (i % nParMorceau) * tOuvertes.size();
}

void ListeRemplacements::Anciens(std::size_t i, std::span<std::uint8_t> octets) const
{
    for (std::size_t k = 0; k < motif.size(); ++k)
        octets[k] = motif[k].b;
    const std::uint8_t* pTrouves = Trouves(i);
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
    for (const Morceau& morceau : tMorceaux) {
        for (const std::int32_t nOffset : morceau.tOffsets) {
            std::uint8_t* p = document.data() + nOffset;
            for (const auto& [k, b] : tEcrites)
                p[k] = b;
        }
    }
}

void ListeRemplacements::Retablit(std::span<std::uint8_t> document) const
{
    for (std::size_t i = 0; i < nNombre; ++i)
        Anciens(i, document.subspan(std::size_t(Offset(i)), motif.size()));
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
