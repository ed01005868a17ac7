/*
 * Feeds bytes to a hash slice by slice, so that another thread can stop it or read its progress.
 */
#include "checksum/Somme.h"

#include "checksum/Empreinte.h"

#include <algorithm>

std::optional<QString> CalculeSomme(Algorithme algorithme, std::span<const std::uint8_t> octets,
                                    const std::atomic<bool>& arret, std::atomic<std::int64_t>& faits,
                                    std::size_t nTranche)
{
    Empreinte empreinte(algorithme);
    // A slice of 0 would never advance the loop.
    nTranche = std::max<std::size_t>(nTranche, 1);
    for (std::size_t nDebut = 0; nDebut < octets.size(); nDebut += nTranche) {
        if (arret.load(std::memory_order_relaxed))
            return std::nullopt;
        const std::span<const std::uint8_t> tranche = octets.subspan(nDebut, std::min(nTranche, octets.size() - nDebut));
        empreinte.Ajoute(tranche);
        faits.fetch_add(static_cast<std::int64_t>(tranche.size()), std::memory_order_relaxed);
    }
    // Empty input gets here without reading arret; a stop raised during the last slice also still
    // yields the sum.
    return empreinte.Hexa();
}
