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

} // namespace

void Automate::Pas(std::uint64_t* d, const std::uint64_t* t, std::size_t nMots)
{
    for (std::size_t w = nMots - 1; w > 0; --w)
        d[w] = (d[w] << 1) | (d[w - 1] >> 63) | t[w];
    d[0] = (d[0] << 1) | t[0];
}

Automate::Automate(const Motif& motif)
    : m(std::int64_t(motif.size())), nMots((motif.size() + 63) / 64), tAvant(Table(motif, nMots, false)),
      tArriere(Table(motif, nMots, true))
{
}

std::int64_t Automate::Dernier(const std::uint8_t* p, std::int64_t nDebut, std::int64_t nFin) const
{
    // The reversed pattern fed the bytes from the last one a match in range may hold down:
    // a match completes at its own start, the last start first.
    const std::uint64_t haut = std::uint64_t(1) << ((m - 1) % 64);
    if (nMots == 1) {
        std::uint64_t d = ~std::uint64_t(0);
        for (std::int64_t t = nFin + m - 2; t >= nDebut; --t) {
            d = (d << 1) | tArriere[p[t]];
            if (!(d & haut))
                return t;
        }
        return -1;
    }
    std::vector<std::uint64_t> d(nMots, ~std::uint64_t(0));
    for (std::int64_t t = nFin + m - 2; t >= nDebut; --t) {
        Pas(d.data(), &tArriere[std::size_t(p[t]) * nMots], nMots);
        if (!(d[nMots - 1] & haut))
            return t;
    }
    return -1;
}
