#include "find/Automate.h"

namespace {

std::vector<std::uint64_t> Table(const Motif& motif, std::size_t nMots, bool bInverse)
{
    std::vector<std::uint64_t> t(256 * nMots, ~std::uint64_t(0));
    const std::size_t m = motif.size();
    for (std::size_t j = 0; j < m; ++j) {
        const PositionMotif& position = motif[bInverse ? m - 1 - j : j];
        for (int c = 0; c < 256; ++c) {
            if (position.Accepte(static_cast<std::uint8_t>(c)))
                t[std::size_t(c) * nMots + j / 64] &= ~(std::uint64_t(1) << (j % 64));
        }
    }
    return t;
}

// Two steps at once, indexed by the two bytes (see Automate::Tables).
std::vector<std::uint64_t> TableDouble(const std::vector<std::uint64_t>& t, std::size_t m, std::size_t nMots)
{
    std::vector<std::uint64_t> tMasque(nMots, 0);
    for (std::size_t j = 0; j < m; ++j)
        tMasque[j / 64] |= std::uint64_t(1) << (j % 64);
    std::vector<std::uint64_t> t2(256 * 256 * nMots);
    std::vector<std::uint64_t> tPremier(nMots);
    for (std::size_t c1 = 0; c1 < 256; ++c1) {
        const std::uint64_t* u = &t[c1 * nMots];
        for (std::size_t w = 0; w < nMots; ++w)
            tPremier[w] = (u[w] << 1) | (w > 0 ? u[w - 1] >> 63 : 0);
        for (std::size_t c2 = 0; c2 < 256; ++c2) {
            std::uint64_t* r = &t2[(c1 << 8 | c2) * nMots];
            for (std::size_t w = 0; w < nMots; ++w)
                r[w] = tPremier[w] | (t[c2 * nMots + w] & tMasque[w]);
        }
    }
    return t2;
}

} // namespace

Automate::Automate(const Motif& motif) : m(std::int64_t(motif.size())), nMots(motif.size() / 64 + 1)
{
    for (const bool bInverse : {false, true}) {
        Tables& tables = bInverse ? arriere : avant;
        tables.t1 = Table(motif, nMots, bInverse);
        tables.t2 = TableDouble(tables.t1, motif.size(), nMots);
    }
}

std::int64_t Automate::Dernier(const std::uint8_t* p, std::int64_t nDebut, std::int64_t nFin) const
{
    // The reversed pattern fed the bytes from the last one a match in range may hold down:
    // a match completes at its own start, the last start first.
    const std::int64_t nDernier = nFin + m - 2;
    const std::int64_t i = Balaye(arriere, p + nDernier, -1, nDernier + 1 - nDebut, [](std::int64_t) { return true; });
    return i < 0 ? -1 : nDernier - i;
}
