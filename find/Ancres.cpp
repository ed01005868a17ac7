#include "find/Ancres.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The rarest positions of which every pair is tried on the sample.
constexpr std::size_t nPositionsEssayees = 6;

template <typename F>
void ParcourtEchantillon(std::span<const std::uint8_t> octets, Echantillon e, F f)
{
    const auto n = std::int64_t(octets.size());
    const std::int64_t nPas = std::max<std::int64_t>(n / e.nTranches, e.nTaille);
    for (std::int64_t debut = 0; debut < n; debut += nPas)
        f(debut, std::min(debut + e.nTaille, n));
}

std::array<std::int64_t, 256> Histogramme(std::span<const std::uint8_t> octets, Echantillon e)
{
    std::array<std::int64_t, 256> t{};
    ParcourtEchantillon(octets, e, [&](std::int64_t debut, std::int64_t fin) {
        for (std::int64_t i = debut; i < fin; ++i)
            ++t[octets[std::size_t(i)]];
    });
    return t;
}

// How many starts of the sample the two positions of the pattern let through together.
std::int64_t CandidatsDePaire(const Motif& motif, std::size_t i, std::size_t j, std::span<const std::uint8_t> octets,
                              Echantillon e)
{
    std::int64_t nCandidats = 0;
    const auto nPortee = std::int64_t(std::max(i, j));
    ParcourtEchantillon(octets, e, [&](std::int64_t debut, std::int64_t fin) {
        for (std::int64_t s = debut; s < std::min(fin, std::int64_t(octets.size()) - nPortee); ++s)
            nCandidats += motif[i].Accepte(octets[std::size_t(s) + i]) && motif[j].Accepte(octets[std::size_t(s) + j]);
    });
    return nCandidats;
}

// Of the few rarest positions, the two that let the fewest starts of the sample through
// together: in text, two letters that are each rare may still often stand side by side.
std::size_t SecondeAncre(const Motif& motif, const std::vector<std::pair<std::int64_t, std::size_t>>& tFrequences,
                         std::span<const std::uint8_t> octets, Echantillon e, std::size_t& k)
{
    const std::size_t nEssais = std::min<std::size_t>(tFrequences.size(), nPositionsEssayees);
    std::int64_t nMoins = -1;
    std::size_t k2 = 0;
    for (std::size_t a = 0; a < nEssais; ++a) {
        for (std::size_t b = a + 1; b < nEssais; ++b) {
            const std::size_t i = tFrequences[a].second;
            const std::size_t j = tFrequences[b].second;
            const std::int64_t n = CandidatsDePaire(motif, i, j, octets, e);
            if (nMoins < 0 || n < nMoins) {
                nMoins = n;
                k = i;
                k2 = j;
            }
        }
    }
    return k2;
}

} // namespace

std::optional<Ancres> AncresLesPlusRares(const Motif& motif, std::span<const std::uint8_t> octets, Echantillon e)
{
    const std::array<std::int64_t, 256> t = Histogramme(octets, e);
    std::vector<std::pair<std::int64_t, std::size_t>> tFrequences;
    for (std::size_t i = 0; i < motif.size(); ++i) {
        const PositionMotif& p = motif[i];
        if (!p.bJoker)
            tFrequences.emplace_back(t[p.b] + (p.bAutre != p.b ? t[p.bAutre] : 0), i);
    }
    if (tFrequences.empty())
        return std::nullopt;
    std::stable_sort(tFrequences.begin(), tFrequences.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    Ancres ancres{tFrequences[0].second, {}};
    // A byte that the sample never holds is rarer than any pair: memchr alone runs fastest.
    if (tFrequences.size() > 1 && tFrequences[0].first > 0)
        ancres.k2 = SecondeAncre(motif, tFrequences, octets, e, ancres.k);
    return ancres;
}

