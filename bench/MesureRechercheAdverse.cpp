#include "bench/MesureRechercheAdverse.h"

#include "bench/BancRecherche.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double dCible = 0.05;

// 'a' everywhere but in the 64 slices of 1 KiB that the anchors are chosen from, which
// hold 'c': the pattern a…b then anchors on 'a', which the sample never holds.
void RemplitPiege(std::span<std::uint8_t> octets)
{
    std::memset(octets.data(), 'a', octets.size());
    const auto n = std::int64_t(octets.size());
    const std::int64_t nPas = std::max<std::int64_t>(n / 64, 1024);
    for (std::int64_t i = 0; i < n; i += nPas)
        std::memset(octets.data() + i, 'c', std::size_t(std::min<std::int64_t>(1024, n - i)));
}

// m - 1 times 'a', then 'b'.
Motif AB(std::size_t m)
{
    Motif motif(m - 1, PositionMotif{'a', 'a', false});
    motif.push_back({'b', 'b', false});
    return motif;
}

QString NomAB(std::size_t m)
{
    return m == 4 ? QStringLiteral("aaab") : QStringLiteral("a…b of %1 positions").arg(m);
}

// ab 64 times, ba, ab 63 times: never in abab…, where any two of its positions stand as
// often as any other two.
Motif Periodique()
{
    Motif motif;
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint8_t b = (i % 2 == 1) != (i / 2 == 64) ? 'b' : 'a';
        motif.push_back({b, b, false});
    }
    return motif;
}

} // namespace

void MesureRechercheAdverse(std::span<std::uint8_t> octets, std::vector<Ligne>& tLignes)
{
    RemplitPiege(octets);
    BancRecherche banc(octets, 'z', tLignes);
    for (const std::size_t m : {4, 64, 65, 256}) {
        for (const bool bArriere : {false, true})
            banc.Recherche(QStringLiteral("find, sample slices of c, the rest a, %1").arg(NomAB(m)), AB(m), bArriere,
                           {}, dCible);
    }
    for (const std::size_t m : {63, 64, 65, 128, 255, 256}) {
        for (const bool bArriere : {false, true})
            banc.Recherche(QStringLiteral("find, a…b of %1 positions over a, anchors kept on a").arg(m), AB(m),
                           bArriere, Ancres{0, 1}, dCible);
    }
    // Every pair of positions as frequent as any other in every block: the anchors chosen
    // anew flood as the first ones did, and the automaton takes each block after them.
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = i % 2 ? 'b' : 'a';
    BancRecherche periode(octets, 'z', tLignes);
    for (const bool bArriere : {false, true})
        periode.Recherche(QStringLiteral("find, abab…, ab × 64 then ba then ab × 63, the scanner choosing"),
                          Periodique(), bArriere, {}, dCible);
    // The count of the search window over a document of 256 MiB made the same way.
    const std::span<std::uint8_t> debut = octets.first(std::size_t(256) << 20);
    RemplitPiege(debut);
    BancRecherche(debut, 'z', tLignes)
        .Compte(QStringLiteral("count over 256 MiB, sample slices of c, the rest a, 61 × 127 then 62"), AB(128), 0,
                dCible);
}
