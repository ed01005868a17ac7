#include "find/Automate.h"

namespace {

// The state's position P (see Automate::Tables) cleared in the words at t.
void Efface(std::uint64_t* t, std::size_t nMots, std::size_t P)
{
    t[P % nMots] &= ~(std::uint64_t(1) << (P / nMots));
}

std::vector<std::uint64_t> Table(const Motif& motif, const std::vector<std::uint64_t>& tDepart, std::size_t nDecalage,
                                 bool bInverse)
{
    const std::size_t nMots = tDepart.size();
    std::vector<std::uint64_t> t;
    for (int c = 0; c < 256; ++c)
        t.insert(t.end(), tDepart.begin(), tDepart.end());
    const std::size_t m = motif.size();
    for (std::size_t j = 0; j < m; ++j) {
        const PositionMotif& position = motif[bInverse ? m - 1 - j : j];
        for (int c = 0; c < 256; ++c) {
            if (position.Accepte(static_cast<std::uint8_t>(c)))
                Efface(&t[std::size_t(c) * nMots], nMots, j + nDecalage);
        }
    }
    return t;
}

// Two steps at once, indexed by the two bytes (see Automate::Tables).
std::vector<std::uint64_t> TableDouble(const std::vector<std::uint64_t>& t, std::size_t nMots, bool bInverse)
{
    // The top position is the last word's top bit.
    const auto Second = [&](std::size_t c2, std::size_t w) {
        return t[c2 * nMots + w] & (w + 1 < nMots ? ~std::uint64_t(0) : ~std::uint64_t(0) >> 1);
    };
    std::vector<std::uint64_t> t2(256 * 256 * nMots);
    std::vector<std::uint64_t> tPremier(nMots);
    for (std::size_t c1 = 0; c1 < 256; ++c1) {
        const std::uint64_t* u = &t[c1 * nMots];
        for (std::size_t w = 0; w < nMots; ++w)
            tPremier[w] = w > 0 ? u[w - 1] : u[nMots - 1] << 1;
        for (std::size_t c2 = 0; c2 < 256; ++c2) {
            std::uint64_t* r = &t2[(bInverse ? c1 << 8 | c2 : c2 << 8 | c1) * nMots];
            for (std::size_t w = 0; w < nMots; ++w)
                r[w] = tPremier[w] | Second(c2, w);
        }
    }
    return t2;
}

std::vector<std::uint64_t> Depart(std::size_t nMots, std::size_t nDecalage)
{
    std::vector<std::uint64_t> t(nMots, ~std::uint64_t(0));
    for (std::size_t P = 0; P < nDecalage; ++P)
        Efface(t.data(), nMots, P);
    return t;
}

} // namespace

Automate::Automate(const Motif& motif)
    : m(std::int64_t(motif.size())), nMots(motif.size() / 64 + 1), nDecalage(64 * nMots - 1 - motif.size()),
      tDepart(Depart(nMots, nDecalage))
{
    for (const bool bInverse : {false, true}) {
        Tables& tables = bInverse ? arriere : avant;
        tables.t1 = Table(motif, tDepart, nDecalage, bInverse);
        tables.t2 = TableDouble(tables.t1, nMots, bInverse);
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
