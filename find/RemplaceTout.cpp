/*
 * Keeps the matches of a replace-all in little memory: for each its offset and only the bytes that
 * the pattern leaves open, as the others are known from the pattern itself. TrouveRemplacements
 * fills the list; from then on the old or new bytes of a match are rebuilt on demand, to write the
 * replacement or to put the old bytes back.
 */
#include "find/RemplaceTout.h"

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
    // With two open positions, the fourth match of a block has its bytes at 3 * 2 = 6.
    return tMorceaux[i / nParMorceau].tTrouves.data() + (i % nParMorceau) * tOuvertes.size();
}

void ListeRemplacements::Anciens(std::size_t i, std::span<std::uint8_t> octets) const
{
    // Fixed positions come from the pattern; the b of an open one is only provisional and is
    // overwritten below.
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

std::optional<ListeRemplacements> TrouveRemplacements(const Motif& motif, const Remplacement& remplacement,
                                                      std::span<const std::uint8_t> octets,
                                                      const ControleBalayage& controle)
{
    ListeRemplacements liste(motif, remplacement);
    const auto m = std::int64_t(motif.size());
    // One pass of the scanner over every match; a match that starts inside the last one
    // kept is passed over.
    std::int64_t nSuivant = 0;
    // Matches must come in ascending order: with 41 41 over five bytes 41, those at 0, 1, 2 and 3
    // are visited, and 0 and 2 kept.
    const bool bFini = Chercheur(motif, octets).Visite(controle, [&](std::int64_t nOffset) {
        if (nOffset < nSuivant)
            return;
        liste.Ajoute(std::int32_t(nOffset), octets.data() + nOffset);
        nSuivant = nOffset + m;
    });
    if (!bFini)
        return std::nullopt;
    return liste;
}
