#pragma once

#include "find/Chercheur.h"
#include "find/Motif.h"
#include "find/Remplacement.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The matches of one « Tout remplacer », as one undo step of many ranges keeps them:
// every match of the whole document from left to right, each starting past the end of
// the one before. Of each match only its offset is kept, and the bytes found at the
// positions that the pattern does not fix (wildcards, letters of either case): 4 bytes a
// match for a pattern of plain bytes. What a match held and what it gets are rebuilt on
// demand.
class ListeRemplacements
{
public:
    // remplacement has the pattern's length.
    ListeRemplacements(Motif motif, Remplacement remplacement);

    std::size_t Nombre() const { return nNombre; }
    std::size_t Longueur() const { return motif.size(); }
    std::int32_t Offset(std::size_t i) const { return tMorceaux[i / nParMorceau].tOffsets[i % nParMorceau]; }
    // The bytes found at match i, and those that the replacement puts there: Longueur()
    // bytes each.
    void Anciens(std::size_t i, std::span<std::uint8_t> octets) const;
    void Nouveaux(std::size_t i, std::span<std::uint8_t> octets) const;
    // Every match replaced in the document that was searched, or put back as found.
    void Ecrit(std::span<std::uint8_t> document) const;
    void Retablit(std::span<std::uint8_t> document) const;

    // A match at nOffset, its bytes at p, after those added before. Inline: the engine
    // adds millions.
    void Ajoute(std::int32_t nOffset, const std::uint8_t* p)
    {
        if (nNombre++ % nParMorceau == 0)
            NouveauMorceau();
        Morceau& morceau = tMorceaux.back();
        morceau.tOffsets.push_back(nOffset);
        for (const std::size_t k : tOuvertes)
            morceau.tTrouves.push_back(p[k]);
    }

private:
    // The matches in pieces of a fixed count, so that millions of them are added with no
    // copy of those before and no memory touched twice.
    static constexpr std::size_t nParMorceau = std::size_t(1) << 16;
    struct Morceau
    {
        std::vector<std::int32_t> tOffsets;
        std::vector<std::uint8_t> tTrouves; // tOuvertes.size() bytes a match
    };
    void NouveauMorceau();
    // The bytes found at the open positions of match i.
    const std::uint8_t* Trouves(std::size_t i) const;

    Motif motif;
    Remplacement remplacement;
    // The positions whose found byte the pattern leaves open, in order.
    std::vector<std::size_t> tOuvertes;
    // The positions that the replacement writes (not ??), and their bytes.
    std::vector<std::pair<std::size_t, std::uint8_t>> tEcrites;
    std::vector<Morceau> tMorceaux;
    std::size_t nNombre = 0;
};

// Every match of the pattern in octets (a document, under 2 GiB), found by the scanner,
// with what the replacement makes of it. Stops within a block of the scanner when asked
// (controle.pArret), and then gives nothing; adds the start positions looked at to
// controle.pFaits.
std::optional<ListeRemplacements> TrouveRemplacements(const Motif& motif, const Remplacement& remplacement,
                                                      std::span<const std::uint8_t> octets,
                                                      const ControleBalayage& controle);
