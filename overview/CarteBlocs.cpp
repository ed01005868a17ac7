/*
 * Keeps one description per block of a document and refreshes all or some of them in parallel.
 * Calcule lists every block and MetAJour just those that changed ranges touch; both pass their
 * list to Decrit, which cuts it into pieces for the threads. The geometry is fixed at
 * construction, and the bytes given must cover its whole size, as the subspans are not checked.
 */
#include "overview/CarteBlocs.h"

#include "platform/Parallele.h"

#include <algorithm>
#include <numeric>

namespace {

// Bytes per piece: large enough to keep the cost of sharing work low, small enough for a stop to
// be noticed soon.
constexpr std::int64_t nOctetsParMorceau = 1 << 20;

} // namespace

// The entropy table is sized by the block length, the highest count one byte value can reach.
// Until described, blocks hold the defaults of Bloc.
CarteBlocs::CarteBlocs(const GeometrieBlocs& geometrie)
    : geometrie(geometrie), table(geometrie.nOctetsParBloc), tBlocs(std::size_t(geometrie.nBlocs))
{
}

bool CarteBlocs::Calcule(std::span<const std::uint8_t> octets, const ControleTravail& controle)
{
    std::vector<std::int64_t> tNumeros(std::size_t(geometrie.nBlocs));
    std::iota(tNumeros.begin(), tNumeros.end(), 0);
    return Decrit(octets, tNumeros, controle);
}

bool CarteBlocs::MetAJour(std::span<const std::uint8_t> octets, const std::vector<Plage>& tPlages,
                          const ControleTravail& controle)
{
    std::vector<std::int64_t> tNumeros;
    for (const Plage& plage : tPlages) {
        if (plage.n <= 0 || plage.debut >= geometrie.nTaille)
            continue;
        // Added in 64 bits, then cut at the document's end. With 256-byte blocks, 10 bytes from
        // 250 end at 260, so blocks 0 to 259 / 256 = 1 are redone.
        const std::int64_t nFin = std::min(geometrie.nTaille, std::int64_t(plage.debut) + plage.n);
        for (std::int64_t k = geometrie.BlocDe(std::max<std::int64_t>(0, plage.debut)); k <= geometrie.BlocDe(nFin - 1); ++k)
            tNumeros.push_back(k);
    }
    std::sort(tNumeros.begin(), tNumeros.end());
    // Two ranges can touch one block; a duplicate left in another piece would let two threads
    // write the same entry.
    tNumeros.erase(std::unique(tNumeros.begin(), tNumeros.end()), tNumeros.end());
    return Decrit(octets, tNumeros, controle);
}

bool CarteBlocs::Decrit(std::span<const std::uint8_t> octets, const std::vector<std::int64_t>& tNumeros,
                        const ControleTravail& controle)
{
    // 4096 blocks of 256 bytes make a piece; blocks above a mebibyte would give 0, hence the
    // minimum of 1.
    const std::int64_t nParMorceau = std::max<std::int64_t>(1, nOctetsParMorceau / geometrie.nOctetsParBloc);
    const std::int64_t nMorceaux = (std::int64_t(tNumeros.size()) + nParMorceau - 1) / nParMorceau;
    EnParallele(nMorceaux, [&](std::int64_t m) {
        if (controle.Arrete())
            return;
        const std::int64_t nFin = std::min<std::int64_t>(std::int64_t(tNumeros.size()), (m + 1) * nParMorceau);
        std::int64_t nOctets = 0;
        for (std::int64_t i = m * nParMorceau; i < nFin; ++i) {
            const std::int64_t k = tNumeros[std::size_t(i)];
            const std::int64_t n = geometrie.Longueur(k);
            // No lock is needed: each number occurs once in the list, so threads write separate
            // entries, and the table is only read.
            tBlocs[std::size_t(k)] = DecritBloc(octets.subspan(std::size_t(geometrie.Debut(k)), std::size_t(n)), table);
            nOctets += n;
        }
        controle.Ajoute(nOctets);
    });
    return !controle.Arrete();
}
