/*
 * Folds the filter once, then tests pieces of the list in parallel, each piece writing the
 * positions it keeps to a vector of its own. No lock is needed, and joining the vectors in piece
 * order gives ascending positions without a sort.
 */
#include "strings/FiltreChaines.h"

#include "platform/Parallele.h"
#include "strings/TexteChaine.h"

#include <algorithm>

namespace {

constexpr std::int64_t nLignesParMorceau = 1 << 14;

} // namespace

std::optional<std::vector<std::uint32_t>> FiltreChaines(std::span<const std::uint8_t> octets,
                                                        const std::vector<Chaine>& tChaines, const QString& sFiltre,
                                                        const ControleTravail& controle)
{
    const std::optional<QByteArray> aiguille = AiguilleFiltre(sFiltre);
    // A filter that no run can hold gives an empty list, not the nullopt of a stop.
    if (!aiguille)
        return std::vector<std::uint32_t>{};
    const std::int64_t nLignes = std::int64_t(tChaines.size());
    // Rounded up: 16385 runs make two pieces, the second of a single run.
    const std::int64_t nMorceaux = (nLignes + nLignesParMorceau - 1) / nLignesParMorceau;
    std::vector<std::vector<std::uint32_t>> tGardees(static_cast<std::size_t>(nMorceaux));
    EnParallele(nMorceaux, [&](std::int64_t k) {
        const std::int64_t nDebut = k * nLignesParMorceau;
        const std::int64_t nFin = std::min(nLignes, nDebut + nLignesParMorceau);
        for (std::int64_t i = nDebut; i < nFin && !controle.Arrete(); ++i) {
            if (ContientSansCasse(octets, tChaines[std::size_t(i)], *aiguille, controle))
                tGardees[std::size_t(k)].push_back(std::uint32_t(i));
        }
        controle.Ajoute(nFin - nDebut);
    });
    // ContientSansCasse answers false once stopped, so matches may be missing: the partial lists
    // are dropped.
    if (controle.Arrete())
        return std::nullopt;
    std::vector<std::uint32_t> t;
    for (const std::vector<std::uint32_t>& tMorceau : tGardees)
        t.insert(t.end(), tMorceau.begin(), tMorceau.end());
    return t;
}
